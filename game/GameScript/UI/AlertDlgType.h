#pragma once
// What the alert layer's typed dialog's button does; managers ask for the dialog by a change note.

enum class AlertDlgType {
    nul = 0,
    TiandiAdd = 1,   // buys the land plot last tapped
    haoping = 2,     // the store review, then 50 reputation
    haopingnul = 3,  // the store review only
};
