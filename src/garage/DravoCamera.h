#pragma once
// The car's cockpit controls: doors, boot and bonnet that open and close with a one-second
// animation (the pressed button is inert meanwhile), the steering-wheel model turned while
// the steering buttons are held, and three camera views cycled by one button.
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

#include <string>

class DravoCamera : public Behaviour {
public:
    static constexpr float kTransition = 1.0f;  // seconds a door, the boot or the bonnet takes

    int sayi = 0;                      // current camera view, 0..2
    Ref<AudioSource> click;            // button sound
    Ref<Camera> Camera1;               // the main camera (the component is switched, not its object)
    Ref<GameObject> Camera2;           // the two further cameras
    Ref<GameObject> Camera3;
    Ref<GameObject> IcKamera;          // the interior view
    Ref<GameObject> DireksiyonGenel;   // the steering wheel seen from outside
    Ref<GameObject> IcDireksiyon;      // the steering wheel of the interior view
    Ref<GameObject> Gosterge;          // the two gauges
    Ref<GameObject> Gosterge2;
    Ref<Animation> DireksiyonAnim;     // the steering wheel's animation
    Ref<Animation> kapilar;            // the doors', boot's and bonnet's animations
    Ref<Animation> Bagaj;
    Ref<Animation> kaput;
    Ref<Button> kapilarImage1, kapilarImage2;  // open / close buttons, whose interactivity is switched
    Ref<Button> bagajImage1, bagajImage2;
    Ref<Button> kaputImage1, kaputImage2;
    Ref<GameObject> kapilarButon1, kapilarButon2;  // the same buttons as objects shown or hidden
    Ref<GameObject> bagajButon1, bagajButon2;
    Ref<GameObject> kaputButon1, kaputButon2;
    Ref<AudioSource> bagajOpenSes;     // opening and closing sounds of all three parts
    Ref<AudioSource> bagajCloseSes;

    void KapilarAc() { StartCoroutine(KapilarOpen()); }
    void KapilarKapat() { StartCoroutine(KapilarClose()); }
    void BagajAc() { StartCoroutine(BagajOpen()); }
    void BagajKapat() { StartCoroutine(BagajClose()); }
    void KaputAc() { StartCoroutine(KaputOpen()); }
    void KaputKapat() { StartCoroutine(KapatClose()); }
    void DireksiyonSolButon() { PlaySteering("DireksiyonSol"); }
    void DireksiyonSolButonBirak() { PlaySteering("DireksiyonSolTers"); }
    void DireksiyonSagButon() { PlaySteering("DireksiyonSag"); }
    void DireksiyonSagButonBirak() { PlaySteering("DireksiyonSagTers"); }
    // The next camera view, 0 -> 1 -> 2 -> 0.
    void CameraDegis();

    Routine KapilarOpen();
    Routine KapilarClose();
    Routine BagajOpen();
    Routine BagajClose();
    Routine KaputOpen();
    Routine KapatClose();

private:
    // One part's animation and its open (…1) and close (…2) buttons.
    struct Part {
        Ref<Animation> animation;
        Ref<Button> openImage, closeImage;
        Ref<GameObject> openButton, closeButton;
        const char* openButtonName;  // the two buttons' field names, for the warning when one is not set
        const char* closeButtonName;
    };
    Part Doors() const {
        return {kapilar, kapilarImage1, kapilarImage2, kapilarButon1, kapilarButon2, "kapilarButon1", "kapilarButon2"};
    }
    Part Boot() const { return {Bagaj, bagajImage1, bagajImage2, bagajButon1, bagajButon2, "bagajButon1", "bagajButon2"}; }
    Part Bonnet() const { return {kaput, kaputImage1, kaputImage2, kaputButon1, kaputButon2, "kaputButon1", "kaputButon2"}; }
    Routine Open(Part part, std::string clip);
    Routine Close(Part part, std::string clip);
    void PlaySteering(const char* clip);
    void ShowView(bool main, bool second, bool third, bool interior);
};
