/*
 * Writes the organisation's fields, the signatures of a menu kind and the colour scheme into the
 * settings sheet as text. Each function makes its writes inside one Edit, marks the base unsaved
 * and tells a single settings event. That event goes out while the edit is still open, so
 * observers find the new cells in place before the history event that follows when the edit
 * closes.
 */
#include "app/document/settings.h"

#include "app/colour_text.h"
#include "base/base_file.h"
#include "base/base_tables.h"

namespace menu::app {

void set_canteen_fields(MenuDocument& document, const CanteenFields& fields)
{
    const MenuDocument::Edit edit(document, "настройки организации");
    Sheet& settings = document.settings_sheet();
    // The fields share one row and differ only by column. They are all written each time, and
    // close_step drops the cells whose text stayed the same, so the step holds just the real
    // changes.
    const auto set = [&](int col, const std::string& text) {
        settings.set_cell_text(col, base::kFieldsRow, text);
    };
    set(base::kOkudRequisitionCol, fields.okud_requisition);
    set(base::kOkudCardCol, fields.okud_card);
    set(base::kOkpoCol, fields.okpo);
    set(base::kUseServerCol, fields.use_server ? "1" : "0");
    set(base::kAddressCol, fields.address);
    set(base::kPortCol, fields.port);
    set(base::kLoginCol, fields.login);
    set(base::kPasswordCol, fields.password);
    set(base::kLogoInMenuCol, fields.logo_in_menu ? "1" : "0");
    document.mark_unsaved();  // until the save that follows goes through
    document.tell(BaseEvent::of(BaseEvent::Kind::settings));
}

void set_signatures(MenuDocument& document, int k,
                    const std::array<std::string, base::kSignatureFields>& signatures)
{
    Sheet& settings = document.settings_sheet();
    // Read first because the step is named after the kind. k counts kinds from 0 and is not
    // checked here, so the caller must pass an existing one.
    const std::string kind(settings.cell_text(base::kKindNameCol, base::kFirstKindRow + k));
    const MenuDocument::Edit edit(document, "подписи вида меню «" + kind + "»");
    // The same k selects the kind's name and its signatures: for k = 2 they are in kFirstKindRow +
    // 2 and kFirstSignatureRow + 2. The two lists must therefore keep the same order.
    const int row = base::kFirstSignatureRow + k;
    for (int i = 0; i < base::kSignatureFields; ++i)
        settings.set_cell_text(base::kFirstSignatureCol + i, row,
                               base::single_line(signatures[static_cast<std::size_t>(i)]));
    document.mark_unsaved();  // until the save that follows goes through
    document.tell(BaseEvent::of(BaseEvent::Kind::settings));
}

void set_colours(MenuDocument& document, base::ColourScheme scheme,
                 const std::array<Rgb, base::kColours>& colours)
{
    const MenuDocument::Edit edit(document, "цветовая схема");
    Sheet& settings = document.settings_sheet();
    settings.set_cell_text(base::kSchemeCol, base::kSchemeRow, base::scheme_text(scheme));
    // The role is both the index in the array and the column offset, so the order of the colours
    // is part of the stored layout; reordering them would give saved bases the wrong colours.
    for (int role = 0; role < base::kColours; ++role)
        settings.set_cell_text(base::kFirstColourCol + role, base::kColourRow,
                               colour_text(colours[static_cast<std::size_t>(role)]));
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::settings));
}

}  // namespace menu::app
