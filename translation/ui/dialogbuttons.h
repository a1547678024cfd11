// The "OK" and "abort" buttons at the foot of a dialog (OKBtn, AbortBtn), right-aligned; they
// accept and reject the dialog.
#pragma once

class QDialog;
class QHBoxLayout;

namespace brisel {

QHBoxLayout *OkAbortButtons(QDialog *dialog);

}  // namespace brisel
