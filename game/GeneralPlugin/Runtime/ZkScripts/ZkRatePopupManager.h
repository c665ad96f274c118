#pragma once

// The native rating popup; Android has none.
class ZkRatePopupManager {
public:
    static bool IsAvalaiblePopUp() { return false; }
    static void ShowPopUp() {}
};
