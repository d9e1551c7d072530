/*
 * Copies the stored settings from the settings sheet into the SettingsState that the editor holds,
 * so the page itself keeps no values.
 */
#include "app/settings_page.h"

#include "app/editor.h"

namespace menu::app {

void SettingsPage::reset_colours() {}

void SettingsPage::apply_stored_scheme() {}

void SettingsPage::fill_fields_from_sheet()
{
    SettingsState& state = editor_.settings_state();
    const TSheet& settings = editor_.settings_sheet();
    state.okud_requisition = settings.CellText(0, 1);
    state.okud_card = settings.CellText(1, 1);
    state.okpo = settings.CellText(2, 1);
    // Only the exact text "1" switches the flag on; an empty cell or "01" reads as off.
    state.use_server = settings.CellText(3, 1) == "1";
    // Follows the flag read just above, so it has to be set after it.
    state.server_group_enabled = state.use_server;
    state.address = settings.CellText(4, 1);
    state.port = settings.CellText(5, 1);
    state.login = settings.CellText(6, 1);
    state.password = settings.CellText(7, 1);
    state.logo_in_menu = settings.CellText(8, 1) == "1";
    state.logo_group_enabled = state.logo_in_menu;
}

void SettingsPage::XlCvet() {}

}  // namespace menu::app
