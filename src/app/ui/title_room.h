#pragma once

class QWidget;

namespace kinvarro {

/// Widens `window`, which must have a layout, so that its frame shows its
/// title whole: some messages are a sentence long, and the frame cuts off
/// what does not fit. The window stays within the screen.
void KeepTitleWhole(QWidget &window);

}  // namespace kinvarro
