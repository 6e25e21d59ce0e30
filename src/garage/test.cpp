/*
 * Copies one object's Euler angles to another each frame while both references are set.
 */
#include "garage/test.h"

void test::Update() {
    if (go && go2) go->transform()->SetEulerAngles(go2->transform()->eulerAngles());
}
