#pragma once

class QMessageBox;

namespace kinvarro {

/// Widens `box` so that the window frame shows its title whole: some messages
/// are a sentence long, and the frame cuts off what does not fit. The box stays
/// within the screen.
void KeepTitleWhole(QMessageBox &box);

}  // namespace kinvarro
