#pragma once

namespace lorvane {

class AppDialog;

// Places a dialog as a sheet at the bottom of the window it belongs to, 24 px above the window's
// lower edge and centred; called at the end of the dialog's build.
void placeAsBottomSheet(AppDialog& dialog);

} // namespace lorvane
