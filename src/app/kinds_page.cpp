/*
 * Copies the settings sheet into the editor's settings state: the kinds' names into two lists,
 * then the sections and signatures of the kind selected. The sheet is only read here.
 */
#include "app/kinds_page.h"

#include "base/base_tables.h"
#include "app/editor.h"

namespace menu::app {

void KindsPage::fill_lists_from_sheet()
{
    SettingsState& state = editor_.settings_state();
    const TSheet& settings = editor_.settings_sheet();
    for (int k = 0; k < base::kMaxKinds; ++k) {
        const std::string& name = settings.CellText(0, base::kFirstKindRow + k);
        if (name.empty()) continue;
        // Both lists are appended to without being cleared, so a second call on filled lists would
        // repeat the kinds.
        state.kinds.items.push_back({name, {}, false});
        state.copy_targets.items.push_back({name, {}, false});
    }
}

void KindsPage::sLV2Click()
{
    SettingsState& state = editor_.settings_state();
    if (!state.kinds.selected_item()) return;
    const TSheet& settings = editor_.settings_sheet();
    const int k = state.kinds.selected;
    state.sections.clear();
    // Column 0 of this row holds the kind's own name, so sections start at column 1.
    for (int s = 1; s <= base::kMaxSections; ++s) {
        const std::string& name = settings.CellText(s, base::kFirstKindRow + k);
        if (!name.empty()) state.sections.items.push_back({name, {}, false});
    }
    for (int i = 0; i < kSignatureFields; ++i)
        state.signatures[static_cast<std::size_t>(i)] = settings.CellText(i + 1, base::kFirstSignatureRow + k);
}

}  // namespace menu::app
