// How screen readers see a grid's in-place editor: an editable text with its value, its caret
// and selection, as they see a line edit. Private to the layer.
#pragma once

namespace platform {

// Registers the editor's accessible interface with Qt, once.
void InstallCellEditorAccessibility();

} // namespace platform
