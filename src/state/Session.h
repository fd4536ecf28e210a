#pragma once
// The session record: what the program keeps while it runs that is neither the
// design (state::theDesign) nor the program's settings (state::theSettings).
// One value; the names the code has always used (Module1::NotUnderLocalControl,
// Module1::DataFieldGotFocus ...) are references into it.

namespace state {

struct Session {
    // The windows' own state: the import drawers open, the code window made,
    // the preview canvas on show, the field that last took the focus, a
    // control set by code rather than by the user (NotUnderLocalControl: its
    // handler stays out), a popup's change muted, the start-up's first run.
    struct Windows {
        bool DrawerOpen = false;
        bool Drawer2Open = false;
        bool CodeWindowExists = false;
        bool showCanvas = false;
        bool DataFieldGotFocus = false;
        bool AddonFieldGotFocus = false;
        bool ExtraFieldGotFocus = false;
        bool MagFieldGotFocus = false;
        bool WNFieldGotFocus = false;
        bool HeightFieldGotFocus = false;
        bool FixedLengthFieldGotFocus = false;
        bool BWAFieldGotFocus = false;
        bool DevCompFieldGotFocus = false;
        bool GripFieldGotFocus = false;
        bool CyanEditFieldGotFocus = false;
        bool MagentaEditFieldGotFocus = false;
        bool YellowEditFieldGotFocus = false;
        bool BlackEditFieldGotFocus = false;
        bool ColorNameFieldGotFocus = false;
        bool NotUnderLocalControl = false;
        bool thePopupMute = false;
        bool HasRunAlready = false;
    } windows;
};

inline Session theSession;

}  // namespace state
