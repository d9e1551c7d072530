/*
 * Runs the settings page's editing of menu kinds and their sections, together with the nutrition
 * settings tied to them. A command typically takes the name or selection from the settings state,
 * checks it against the settings sheet, tells the person and stops on a refusal, and otherwise
 * calls the document operation, mirrors the result in the lists and notifies the views. Positions
 * link the two sides: item k of the kinds list is row kFirstKindRow + k of the sheet, and item j
 * of the sections list is column kFirstSectionCol + j of that row. The copy targets are filled in
 * the same order as the kinds, so an index means the same kind in both lists. Age groups and meals
 * are instead keyed by the selected captions.
 */
#include "app/pages/kinds_page.h"

#include <algorithm>
#include <array>

#include "app/document/kinds.h"
#include "app/workplace.h"
#include "base/base_tables.h"
#include "base/table_names.h"

namespace menu::app {

namespace {

using base::kFirstKindRow;
using base::kFirstSectionCol;
using base::kFirstSignatureCol;
using base::kFirstSignatureRow;
using base::kKindNameCol;
using base::kMaxKinds;
using base::kMaxSections;

// A section named like one of the day's own documents would overwrite it when the day is printed.
bool refuse_reserved_section(Ui& ui, const std::string& name)
{
    // An empty refusal means the name is allowed. When this returns true the person has already
    // seen the message, so the caller only has to stop.
    const std::string refusal = base::reserved_section_refusal(name);
    if (refusal.empty()) return false;
    ui.inform(refusal);
    return true;
}

bool contains(std::string_view text, char ch)
{
    return text.find(ch) != std::string_view::npos;
}

using base::kind_names;

using base::section_names;

// The match is exact, byte for byte, so two names that differ only in letter case count as
// different here.
bool has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Checks the kind and section pairs about to come into being against those that will stay. The
// caller must leave out of `others` any pair that the change replaces, otherwise a rename could
// clash with its own old title. It stops at the first clash, so the person gets one message
// however many pairs collide.
bool KindsPage::refuse_same_title(const std::vector<base::KindSection>& others,
                                  const std::vector<base::KindSection>& changed)
{
    for (const base::KindSection& pair : changed) {
        if (const auto other = base::same_title(others, pair)) {
            work_.link().ui().inform(base::same_title_message(pair, *other) + ". Выберите другое имя.");
            return true;
        }
    }
    return false;
}

// Appends without clearing, so a caller must empty both lists first or the names will be doubled.
// One loop fills both lists, which keeps their indexes equal.
void KindsPage::fill_lists_from_sheet()
{
    SettingsState& state = work_.settings_state();
    for (const std::string& name : kind_names(work_.document().settings_sheet())) {
        state.kinds.items.push_back({name, {}, false});
        state.copy_targets.items.push_back({name, {}, false});
    }
}

// Rebuilds the page from the sheet and selects the first kind, which in turn loads its sections
// and signatures. With no kinds left, the defaults set here remain: the plain caption, empty
// signatures and hidden move buttons.
void KindsPage::refill_kind_lists()
{
    SettingsState& state = work_.settings_state();
    state.kinds.clear();
    state.sections.clear();
    state.copy_targets.clear();
    state.signatures = {};
    state.signatures_caption = "Подписи";
    state.move_up_visible = false;
    state.move_down_visible = false;
    fill_lists_from_sheet();
    if (!state.kinds.items.empty()) {
        state.kinds.selected = 0;
        show_selected_kind();
    }
    const SessionParts& parts = work_.parts();
    // Needed even though show_selected_kind notifies some of these parts itself: with no kinds it
    // is not called, and the views would go on showing the old sections and signatures.
    for (const PagePart* part : {&parts.settings_kinds, &parts.settings_sections,
                                 &parts.settings_copy_targets, &parts.settings_fields})
        work_.link().notify(Change::whole(*part));
}

void KindsPage::select_kind(int index)
{
    SettingsState& state = work_.settings_state();
    // An index outside the list becomes -1, meaning nothing is selected. show_selected_kind then
    // returns at once, so the sections and signatures shown before stay on the page.
    state.kinds.selected = index >= 0 && index < static_cast<int>(state.kinds.items.size()) ? index : -1;
    work_.link().notify(Change::current(work_.parts().settings_kinds));
    show_selected_kind();
}

// Selecting a section changes no data, only which move buttons are offered. With three sections
// the indexes 0 to 2 are accepted, and 3 or -1 clears the selection.
void KindsPage::select_section(int index)
{
    SettingsState& state = work_.settings_state();
    state.sections.selected =
        index >= 0 && index < static_cast<int>(state.sections.items.size()) ? index : -1;
    work_.link().notify(Change::current(work_.parts().settings_sections));
    update_move_buttons();
}

// This selection is independent of the one in the kinds list: it names where copy_sections_to puts
// the section, while the kinds and sections lists name where it comes from.
void KindsPage::select_copy_target(int index)
{
    SettingsState& state = work_.settings_state();
    state.copy_targets.selected =
        index >= 0 && index < static_cast<int>(state.copy_targets.items.size()) ? index : -1;
    work_.link().notify(Change::current(work_.parts().settings_copy_targets));
}

// Loads everything that depends on the selected kind from row k of the sheet. The kind must
// already be in the sheet when this is called, which is why add_kind calls it last.
void KindsPage::show_selected_kind()
{
    SettingsState& state = work_.settings_state();
    if (!state.kinds.selected_item()) return;
    const Sheet& settings = work_.document().settings_sheet();
    const int k = state.kinds.selected;
    state.sections.clear();
    for (const std::string& name : section_names(settings, k))
        state.sections.items.push_back({name, {}, false});
    // Signatures lie one kind per row, offset by the same k as the kind's name but counted from
    // kFirstSignatureRow, with one field per column.
    for (int i = 0; i < kSignatureFields; ++i)
        state.signatures[static_cast<std::size_t>(i)] =
            settings.cell_text(kFirstSignatureCol + i, kFirstSignatureRow + k);
    state.signatures_caption = "Подписи вида меню «" + state.kinds.selected_item()->caption + "»";
    work_.link().notify(Change::whole(work_.parts().settings_sections));
    work_.link().notify(Change::whole(work_.parts().settings_fields));
    // Must follow the refill, because the buttons depend on both the length of the new list and
    // its selection.
    update_move_buttons();
}

// Up is offered unless the first section is selected, down unless the last. With three sections, j
// = 0 gives down only, j = 1 gives both and j = 2 gives up only. With no selection j is -1 and
// both are hidden, as they are for a lone section.
void KindsPage::update_move_buttons()
{
    SettingsState& state = work_.settings_state();
    const int j = state.sections.selected_item() ? state.sections.selected : -1;
    const int last = static_cast<int>(state.sections.items.size()) - 1;
    state.move_up_visible = j > 0;
    state.move_down_visible = j >= 0 && j < last;
    work_.link().notify(Change::whole(work_.parts().settings_fields));
}

// Kinds and sections share this check, since both names go into the titles of menu tables. True
// means the person has been told and the caller should stop.
bool KindsPage::refuse_file_name(const std::string& name)
{
    const std::string refusal = base::table_name_refusal(name);
    if (refusal.empty()) return false;
    work_.link().ui().inform(refusal);
    return true;
}

// Gives the reason as text without showing a message. An empty result also comes back for an empty
// field, so it does not by itself mean that a kind can be added. The limit on the number of kinds
// is checked in add_kind.
std::string KindsPage::new_kind_refusal() const
{
    const std::string& name = work_.settings_state().new_kind;
    if (name.empty()) return {};
    if (std::string refusal = base::table_name_refusal(name); !refusal.empty()) return refusal;
    if (has(kind_names(work_.document().settings_sheet()), name)) return "Такой Вид меню уже существует";
    return {};
}

// Without a selected kind there is no row to look for duplicates in, so only the name itself is
// judged. The limit on sections and the clash of titles with other kinds are left to add_section.
std::string KindsPage::new_section_refusal() const
{
    const SettingsState& state = work_.settings_state();
    const std::string& name = state.new_section;
    if (name.empty()) return {};
    if (std::string refusal = base::table_name_refusal(name); !refusal.empty()) return refusal;
    if (std::string refusal = base::reserved_section_refusal(name); !refusal.empty()) return refusal;
    if (state.kinds.selected_item() &&
        has(section_names(work_.document().settings_sheet(), state.kinds.selected), name))
        return "Такой Раздел уже существует";
    return {};
}

// Repeats the name tests of the rename commands as text, without a message and without changing
// anything. Clashes of titles are found only when the rename is applied. A product's name is not
// judged here.
std::string KindsPage::rename_refusal() const
{
    const RenameDialogState& dialog = work_.rename_dialog();
    const std::string& name = dialog.field;
    if (name.empty() || dialog.target == RenameTarget::product) return {};
    if (contains(name, '(')) return "Имя не может содержать знак (";
    if (contains(name, ')')) return "Имя не может содержать знак )";
    if (std::string refusal = base::table_name_refusal(name); !refusal.empty()) return refusal;
    if (dialog.target == RenameTarget::section)
        if (std::string refusal = base::reserved_section_refusal(name); !refusal.empty()) return refusal;
    const SettingsState& state = work_.settings_state();
    const Sheet& settings = work_.document().settings_sheet();
    // The sheet still holds the old name, so typing the kind's present name again is also answered
    // as already existing.
    if (dialog.target == RenameTarget::kind && has(kind_names(settings), name))
        return "Такой Вид меню уже существует";
    if (dialog.target == RenameTarget::section && state.kinds.selected_item() &&
        has(section_names(settings, state.kinds.selected), name))
        return "Такой Раздел уже существует";
    return {};
}

// Checks run from the limit through the name to duplicates, and nothing changes until all have
// passed. An empty name or one with an asterisk ends the command without a message.
void KindsPage::add_kind(const std::function<bool()>& may_switch)
{
    SettingsState& state = work_.settings_state();
    Sheet& settings = work_.document().settings_sheet();
    const std::string name = state.new_kind;
    const std::vector<std::string> kinds = kind_names(settings);
    if (static_cast<int>(kinds.size()) >= kMaxKinds) {
        work_.link().ui().inform("Количество Видов меню не должно быть более " + std::to_string(kMaxKinds));
        return;
    }
    if (name.empty() || contains(name, '*')) return;
    if (refuse_file_name(name)) return;
    if (has(kinds, name)) {
        work_.link().ui().inform("Такой Вид меню уже существует");
        return;
    }
    // Asked last, so the person is not questioned about leaving the current kind for a name that
    // would be refused anyway. An empty function means there is nothing to ask.
    if (may_switch && !may_switch()) return;

    const int k = static_cast<int>(kinds.size());  // kinds are packed: the first empty row
    state.sections.clear();
    state.kinds.items.push_back({name, {}, false});
    state.copy_targets.items.push_back({name, {}, false});
    // Relies on the list having as many items as the sheet has kinds: with three kinds, k is 3,
    // which is both the new item's index and its row offset.
    state.kinds.selected = k;
    work_.link().notify(Change::inserted(work_.parts().settings_kinds, k, k));
    work_.link().notify(Change::inserted(work_.parts().settings_copy_targets, k, k));
    work_.link().notify(Change::current(work_.parts().settings_kinds));
    // The app:: prefix is required, because the member function of the same name would otherwise
    // hide the document operation. The call must come before show_selected_kind, which reads the
    // new row.
    app::add_kind(work_.document(), name);
    state.new_kind.clear();
    // The signature fields follow the selection, so "Добавить" never stores the fields of the
    // kind shown before into the new one.
    show_selected_kind();
}

void KindsPage::add_section()
{
    SettingsState& state = work_.settings_state();
    Sheet& settings = work_.document().settings_sheet();
    const std::string name = state.new_section;
    const ListItem* kind = state.kinds.selected_item();
    const int k = state.kinds.selected;
    // With no kind selected k may be -1, so the sheet is not read and the section count is zero;
    // `full` is then false and the only message is about the missing kind.
    const std::vector<std::string> sections = kind ? section_names(settings, k) : std::vector<std::string>{};
    const bool full = static_cast<int>(sections.size()) >= kMaxSections;
    // A missing kind is reported even when the name is empty. With a kind selected and room left,
    // an empty name or one with an asterisk returns silently.
    if (name.empty() || !kind || full || contains(name, '*')) {
        if (!kind)
            work_.link().ui().inform("Вы не выбрали Вид меню");
        else if (full)
            work_.link().ui().inform("Количество Разделов меню не должно быть более " +
                                     std::to_string(kMaxSections));
        return;
    }
    if (refuse_file_name(name) || refuse_reserved_section(work_.link().ui(), name)) return;
    if (has(sections, name)) {
        work_.link().ui().inform("Такой Раздел уже существует");
        return;
    }
    const std::string kind_name(settings.cell_text(kKindNameCol, kFirstKindRow + k));
    // The name may be new within this kind and still give a title that another pair already has,
    // so the whole sheet is compared as well.
    if (refuse_same_title(base::kind_sections(settings), {{kind_name, name}})) return;

    app::add_section(work_.document(), k, name);
    state.sections.items.push_back({name, {}, false});
    // The new section goes to the end of the list and becomes the selected one, so the move
    // buttons are updated afterwards.
    state.sections.selected = static_cast<int>(state.sections.items.size()) - 1;
    state.new_section.clear();
    work_.link().notify(
        Change::inserted(work_.parts().settings_sections, state.sections.selected, state.sections.selected));
    work_.link().notify(Change::current(work_.parts().settings_sections));
    update_move_buttons();
}

// Only opens the dialog. The new name is read and checked later by apply_rename, which looks at
// the selection again because it may have changed in between.
void KindsPage::rename_selected_kind()
{
    SettingsState& state = work_.settings_state();
    const ListItem* kind = state.kinds.selected_item();
    if (!kind) {
        work_.link().ui().inform("Вы не выбрали в списке Вид меню для переименования");
        return;
    }
    open_rename_dialog(RenameTarget::kind, kind->caption);
}

void KindsPage::rename_selected_section()
{
    SettingsState& state = work_.settings_state();
    const ListItem* kind = state.kinds.selected_item();
    const ListItem* section = state.sections.selected_item();
    // Each missing selection is named; the sections list may keep a selection of its own
    // while no kind is selected.
    if (!kind)
        work_.link().ui().inform(
            "Вы не выбрали в списке Вид меню, в котором необходимо переименовать Раздел");
    if (!section) work_.link().ui().inform("Вы не выбрали в списке Раздел меню для переименования");
    if (!kind || !section) return;
    open_rename_dialog(RenameTarget::section, section->caption);
}

// The field starts empty and the old name appears only in the label. The state is announced before
// the show event, so the view can take the new label before it is asked to appear.
void KindsPage::open_rename_dialog(RenameTarget target, const std::string& name)
{
    RenameDialogState& dialog = work_.rename_dialog();
    dialog.target = target;
    dialog.field.clear();
    dialog.label = name + "\r\n" + "в...";
    dialog.visible = true;
    work_.link().notify(Change::whole(work_.parts().rename_dialog));
    work_.link().notify(Event::of(work_.parts().rename_dialog, Event::Kind::show_rename));
}

void KindsPage::close_rename_dialog()
{
    work_.rename_dialog().visible = false;
    work_.link().notify(Event::of(work_.parts().rename_dialog, Event::Kind::hide_rename));
}

void KindsPage::type_rename(std::string text)
{
    work_.rename_dialog().field = std::move(text);
}

void KindsPage::type_new_kind(std::string text)
{
    work_.settings_state().new_kind = std::move(text);
}

void KindsPage::type_new_section(std::string text)
{
    work_.settings_state().new_section = std::move(text);
}

// Only clears the flag. Unlike close_rename_dialog it sends no hide event.
void KindsPage::rename_dialog_closed()
{
    work_.rename_dialog().visible = false;
}

// Tests the name in general and passes it to the command for the dialog's target. A refusal leaves
// the dialog open with the typed text, so the person can correct it.
void KindsPage::apply_rename()
{
    RenameDialogState& dialog = work_.rename_dialog();
    if (dialog.target == RenameTarget::product) return;  // the requisition page's
    const std::string name = dialog.field;
    // Every fault is reported before returning: a name such as "a(b)" brings two messages, one for
    // each parenthesis.
    bool refused = false;
    if (name.empty()) {
        work_.link().ui().inform("Имя не может быть пустым");
        refused = true;
    }
    // Parentheses would break the titles "(kind)section" of the menu tables.
    if (contains(name, '(')) {
        work_.link().ui().inform("Имя не может содержать знак (");
        refused = true;
    }
    if (contains(name, ')')) {
        work_.link().ui().inform("Имя не может содержать знак )");
        refused = true;
    }
    if (refused) return;

    if (dialog.target == RenameTarget::kind)
        rename_kind(name);
    else if (dialog.target == RenameTarget::section)
        rename_section(name);
    else
        close_rename_dialog();
}

void KindsPage::rename_kind(const std::string& name)
{
    SettingsState& state = work_.settings_state();
    Sheet& settings = work_.document().settings_sheet();
    const int k = state.kinds.selected;
    if (!state.kinds.selected_item()) {  // the selection went away while the dialog was open
        close_rename_dialog();
        return;
    }
    if (refuse_file_name(name)) return;
    if (has(kind_names(settings), name)) {
        work_.link().ui().inform("Такой Вид меню уже существует");
        return;
    }
    // Copied before the document operation overwrites the cell, because the filter below needs the
    // old name.
    const std::string old(settings.cell_text(kKindNameCol, kFirstKindRow + k));
    {
        // Renaming a kind changes the titles of all its sections at once. If kind A with sections
        // s1 and s2 becomes B, the pairs of A are dropped from `others`, and then (B)s1 and (B)s2
        // are checked against the rest. A kind without sections has nothing to clash.
        std::vector<base::KindSection> others = base::kind_sections(settings);
        std::erase_if(others, [&](const base::KindSection& pair) { return pair.kind == old; });
        std::vector<base::KindSection> renamed;
        for (const std::string& section : section_names(settings, k)) renamed.push_back({name, section});
        if (refuse_same_title(others, renamed)) return;
    }

    app::rename_kind(work_.document(), k, name);
    state.kinds.items[static_cast<std::size_t>(k)].caption = name;
    work_.link().notify(Change::row(work_.parts().settings_kinds, k));
    // The copy targets are a separate list, so the index is checked against its own length before
    // the caption is changed.
    if (k < static_cast<int>(state.copy_targets.items.size())) {
        state.copy_targets.items[static_cast<std::size_t>(k)].caption = name;
        work_.link().notify(Change::row(work_.parts().settings_copy_targets, k));
    }
    close_rename_dialog();
}

void KindsPage::rename_section(const std::string& name)
{
    SettingsState& state = work_.settings_state();
    Sheet& settings = work_.document().settings_sheet();
    // Either selection may have gone while the dialog was open; the dialog then closes and nothing
    // is renamed.
    if (!state.kinds.selected_item() || !state.sections.selected_item()) {
        close_rename_dialog();
        return;
    }
    const int k = state.kinds.selected;
    const int j = state.sections.selected;
    if (refuse_file_name(name) || refuse_reserved_section(work_.link().ui(), name)) return;
    if (has(section_names(settings, k), name)) {
        work_.link().ui().inform("Такой Раздел уже существует");
        return;
    }
    const std::string kind(settings.cell_text(kKindNameCol, kFirstKindRow + k));
    const std::string old(settings.cell_text(kFirstSectionCol + j, kFirstKindRow + k));
    {
        std::vector<base::KindSection> others = base::kind_sections(settings);
        // Only the pair being renamed is dropped. The kind's other sections stay in the
        // comparison, since their titles remain.
        std::erase(others, base::KindSection{kind, old});
        if (refuse_same_title(others, {{kind, name}})) return;
    }

    app::rename_section(work_.document(), k, j, name);
    state.sections.items[static_cast<std::size_t>(j)].caption = name;
    work_.link().notify(Change::row(work_.parts().settings_sections, j));
    close_rename_dialog();
}

// The question names the kind as the sheet has it and warns that its sections go too. Nothing is
// changed before the person agrees.
void KindsPage::delete_selected_kind()
{
    SettingsState& state = work_.settings_state();
    if (!state.kinds.selected_item()) {
        work_.link().ui().inform(state.kinds.items.empty()
                                     ? "Пусто ведь. Что вы собрались удалять?"
                                     : "Вы не выбрали в списке Вид меню, который необходимо удалить");
        return;
    }
    const int k = state.kinds.selected;
    Sheet& settings = work_.document().settings_sheet();
    const std::string kind(settings.cell_text(kKindNameCol, kFirstKindRow + k));
    if (!work_.link().ui().confirm("Вы действительно хотите удалить Вид меню\r\n" + kind + "\r\n" +
                                   "и все его разделы?"))
        return;

    // The busy state lasts until the function returns, so it covers both the deletion and the
    // refill of the lists.
    BusyScope busy(work_.link());
    app::delete_kind(work_.document(), k);
    // The lists are rebuilt from the sheet instead of dropping one item, which keeps their indexes
    // in step with its rows. The first remaining kind becomes the selected one.
    refill_kind_lists();
}

void KindsPage::delete_selected_section()
{
    SettingsState& state = work_.settings_state();
    if (state.sections.items.empty()) {
        work_.link().ui().inform("Пусто ведь. Что вы собрались удалять?");
        return;
    }
    // Both selections are tested before returning, so a person who lacks both is told of each.
    const bool kind_missing = !state.kinds.selected_item();
    const bool section_missing = !state.sections.selected_item();
    if (kind_missing)
        work_.link().ui().inform("Вы не выбрали в списке Вид меню, в котором необходимо удалить раздел");
    if (section_missing) work_.link().ui().inform("Вы не выбрали в списке Раздел меню для удаления");
    if (kind_missing || section_missing) return;
    const int k = state.kinds.selected;
    const int j = state.sections.selected;
    Sheet& settings = work_.document().settings_sheet();
    const int row = kFirstKindRow + k;
    const std::string section(settings.cell_text(kFirstSectionCol + j, row));
    if (!work_.link().ui().confirm("Вы действительно хотите удалить\r\n" + section)) return;

    app::delete_section(work_.document(), k, j);
    // The sections are read again from the kind's row, so the list matches the columns as the
    // deletion left them. This also refreshes the move buttons.
    if (state.kinds.selected_item())
        show_selected_kind();
    else
        refill_kind_lists();
}

// `i` is an offset from the selected section: with j = 2, -1 moves it to position 1 and 1 to
// position 3. A target outside the list is ignored, so calling this at either end is harmless.
void KindsPage::move_section(int i)
{
    SettingsState& state = work_.settings_state();
    if (!state.kinds.selected_item() || !state.sections.selected_item()) return;
    const int k = state.kinds.selected;
    const int j = state.sections.selected;
    const int to = j + i;
    if (to < 0 || to >= static_cast<int>(state.sections.items.size())) return;
    swap_sections(work_.document(), k, j, to);
    std::swap(state.sections.items[static_cast<std::size_t>(j)].caption,
              state.sections.items[static_cast<std::size_t>(to)].caption);
    // The selection follows the moved section, so repeated calls keep moving the same one.
    state.sections.selected = to;
    work_.link().notify(Change::rows(work_.parts().settings_sections, std::min(j, to), std::max(j, to)));
    work_.link().notify(Change::current(work_.parts().settings_sections));
    update_move_buttons();
}

// Copies the one selected section of the selected kind into the kind chosen among the copy
// targets. The selection checks do not return one by one but set `stop`, so the person hears of
// everything missing at once.
void KindsPage::copy_sections_to()
{
    SettingsState& state = work_.settings_state();
    Sheet& settings = work_.document().settings_sheet();
    bool stop = false;
    // Stays -1 only when no target is selected; `stop` is then set too, so the sheet is never read
    // with it.
    int target_row = -1;
    if (state.copy_targets.selected_item()) {
        target_row = kFirstKindRow + state.copy_targets.selected;
        if (static_cast<int>(section_names(settings, state.copy_targets.selected).size()) >= kMaxSections) {
            work_.link().ui().inform(
                "Количество Разделов меню в указанном Виде меню, в которое вы копируете, не должно быть "
                "более " +
                std::to_string(kMaxSections));
            stop = true;
        }
    } else {
        work_.link().ui().inform("Вы не указали Раздел меню, в который необходимо копировать");
        stop = true;
    }
    if (!state.kinds.selected_item()) {
        work_.link().ui().inform("Вы не указали Вид меню, из которого необходимо копировать");
        stop = true;
    }
    if (!state.sections.selected_item()) {
        work_.link().ui().inform("Вы не указали Раздел меню, из которого необходимо копировать");
        stop = true;
    }
    if (stop) return;

    const std::string kind(settings.cell_text(kKindNameCol, kFirstKindRow + state.kinds.selected));
    const std::string section(
        settings.cell_text(kFirstSectionCol + state.sections.selected, kFirstKindRow + state.kinds.selected));
    const std::string target(settings.cell_text(kKindNameCol, target_row));
    if (refuse_reserved_section(work_.link().ui(), section)) return;
    // Looks through every section column of the target's row. Choosing the source kind as its own
    // target ends here as well, because its row already holds the section.
    for (int s = 0; s < kMaxSections; ++s) {
        if (settings.cell_text(kFirstSectionCol + s, target_row) == section) {
            work_.link().ui().inform("Раздел \"" + section + "\" уже есть в Виде меню \"" + target + "\"");
            return;
        }
    }
    if (refuse_same_title(base::kind_sections(settings), {{target, section}})) return;

    BusyScope busy(work_.link());
    // The sections list needs no refresh: the target is a different kind from the selected one,
    // whose sections are on the page.
    copy_section(work_.document(), kind, section, target, target_row);
    work_.link().ui().inform("Скопировано");
}

namespace {

// Returns null when nothing is selected. The pointer leads into the list's own item, so it must
// not be kept past a change of that list.
const std::string* selected_caption(const ListState& list)
{
    if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size())) return nullptr;
    return &list.items[static_cast<std::size_t>(list.selected)].caption;
}

}  // namespace

catalogue::AgeGroup KindsPage::selected_age_group() const
{
    const std::string* kind = selected_caption(work_.settings_state().kinds);
    return kind ? work_.nutrition().age(*kind) : catalogue::AgeGroup::none;
}

// A meal belongs to the pair of kind and section, so sections of the same name in two kinds can be
// assigned to different meals. Without both selections the answer is Meal::none.
catalogue::Meal KindsPage::selected_meal() const
{
    const std::string* kind = selected_caption(work_.settings_state().kinds);
    const std::string* section = selected_caption(work_.settings_state().sections);
    return kind && section ? work_.nutrition().meal(*kind, *section) : catalogue::Meal::none;
}

// Takes a copy of all the nutrition settings, changes one entry and hands the whole back through
// set_nutrition; the other two setters of the kind and section lists' norms work the same way.
// Without a selected kind nothing is stored.
void KindsPage::set_age_group(catalogue::AgeGroup group)
{
    const std::string* kind = selected_caption(work_.settings_state().kinds);
    if (!kind) return;
    NutritionSettings settings = work_.nutrition();
    settings.ages[*kind] = group;
    work_.set_nutrition(std::move(settings), "возраст вида «" + *kind + "»");
}

void KindsPage::set_meal(catalogue::Meal meal)
{
    const std::string* kind = selected_caption(work_.settings_state().kinds);
    const std::string* section = selected_caption(work_.settings_state().sections);
    if (!kind || !section) return;
    NutritionSettings settings = work_.nutrition();
    // The key is made of captions, not positions, so moving a section within its kind leaves its
    // meal attached to it.
    settings.meals[{*kind, *section}] = meal;
    work_.set_nutrition(std::move(settings), "приём пищи раздела «" + *section + "»");
}

// The norms and the daily set both come from the same texts. Starting from a copy of the current
// settings keeps the age groups and meals as they were.
void KindsPage::set_norms(const NormsTexts& texts)
{
    NutritionSettings settings = work_.nutrition();
    settings.norms = norms_from_texts(texts);
    settings.daily_set = daily_set_from_texts(texts);
    work_.set_nutrition(std::move(settings));
}

// Replaces only the norms and the daily set; the age groups of kinds and the meals of sections are
// carried over unchanged.
void KindsPage::restore_default_norms()
{
    NutritionSettings settings = work_.nutrition();
    settings.norms = catalogue::default_norms();
    settings.daily_set = catalogue::default_daily_set();
    work_.set_nutrition(std::move(settings), "нормы питания по умолчанию");
}

}  // namespace menu::app
