#pragma once

class QPlainTextEdit;
class QTextEdit;

namespace kinvarro {

/// Tab and Shift+Tab leave a text field of a dialog for the next or previous
/// control, as they leave every other field.
void TabMovesFocus(QPlainTextEdit &field);

/// The same for a field in which a tab is text: there Ctrl+Tab types one.
void TabMovesFocusCtrlTabTypes(QTextEdit &field);
void TabMovesFocusCtrlTabTypes(QPlainTextEdit &field);

}  // namespace kinvarro
