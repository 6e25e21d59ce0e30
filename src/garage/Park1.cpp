/*
 * Sets the flag repeatedly during contact, so if one tagged collider leaves while another stays,
 * the next stay callback restores it.
 */
#include "garage/Park1.h"

#include "platform/physics/Collider.h"

void Park1::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Player")) ok = true;
}

void Park1::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) ok = false;
}
