/*
 * Doors, boot and bonnet share two coroutines, Open and Close, which receive a Part naming the
 * animation and buttons to use. Camera views go through ShowView, which sets every camera and
 * cockpit object at each change, so no view depends on the one before.
 */
#include "garage/DravoCamera.h"

#include "garage/GarageUi.h"
#include "platform/log/Debug.h"

namespace {
void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}
void PlayClip(const Ref<Animation>& animation, const std::string& clip) {
    if (animation) animation->Play(clip);
}
}  // namespace

Routine DravoCamera::KapilarOpen() { return Open(Doors(), "kapilarAcik"); }
Routine DravoCamera::KapilarClose() { return Close(Doors(), "kapilarAcikKapali"); }
Routine DravoCamera::BagajOpen() { return Open(Boot(), "arabaArka"); }
Routine DravoCamera::BagajClose() { return Close(Boot(), "arabaArkaKapan"); }
Routine DravoCamera::KaputOpen() { return Open(Bonnet(), "arabaKaput"); }
Routine DravoCamera::KapatClose() { return Close(Bonnet(), "arabaKaputKapan"); }

// Part and clip are taken by value so the coroutine keeps its own copies across the wait;
// references to the caller's temporaries would dangle.
Routine DravoCamera::Open(Part part, std::string clip) {
    PlayClip(part.animation, clip);
    GarageUi::Play(*this, "bagajOpenSes", bagajOpenSes);
    // Disabled before the wait so a second press cannot restart the animation.
    SetInteractable(part.openImage, false);
    co_await Seconds{kTransition};
    GarageUi::Show(*this, part.openButtonName, part.openButton, false);
    GarageUi::Show(*this, part.closeButtonName, part.closeButton, true);
    // The button is hidden by now; enabling it makes it usable when Close shows it again.
    SetInteractable(part.openImage, true);
}

Routine DravoCamera::Close(Part part, std::string clip) {
    PlayClip(part.animation, clip);
    SetInteractable(part.closeImage, false);
    co_await Seconds{kTransition};
    // The closing sound comes after the wait, as the part shuts, whereas Open plays its sound at
    // the start.
    GarageUi::Play(*this, "bagajCloseSes", bagajCloseSes);
    GarageUi::Show(*this, part.openButtonName, part.openButton, true);
    GarageUi::Show(*this, part.closeButtonName, part.closeButton, false);
    SetInteractable(part.closeImage, true);
}

void DravoCamera::PlaySteering(const char* clip) { PlayClip(DireksiyonAnim, clip); }

void DravoCamera::CameraDegis() {
    GarageUi::Play(*this, "click", click);
    sayi = sayi + 1;
    if (sayi == 3) sayi = 0;
    if (sayi == 0) ShowView(true, false, false, false);
    // View 1 is the only interior one: it turns on Camera2 together with IcKamera.
    if (sayi == 1) ShowView(false, true, false, true);
    if (sayi == 2) ShowView(false, false, true, false);
}

// The interior flag also swaps the outer steering wheel for the inner one and hides both gauges.
void DravoCamera::ShowView(bool main, bool second, bool third, bool interior) {
    if (Camera1) Camera1->SetEnabled(main);
    GarageUi::Show(*this, "Camera2", Camera2, second);
    GarageUi::Show(*this, "Camera3", Camera3, third);
    GarageUi::Show(*this, "IcKamera", IcKamera, interior);
    GarageUi::Show(*this, "DireksiyonGenel", DireksiyonGenel, !interior);
    GarageUi::Show(*this, "IcDireksiyon", IcDireksiyon, interior);
    GarageUi::Show(*this, "Gosterge", Gosterge, !interior);
    GarageUi::Show(*this, "Gosterge2", Gosterge2, !interior);
}
