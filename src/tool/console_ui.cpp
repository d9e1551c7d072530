/*
 * Stands in for the person at the editor: questions get the fixed answer, and file and colour
 * choices come back empty, as if cancelled. Texts are printed with LF line ends and flushed at
 * once, so the record keeps its order beside other output.
 */
#include "tool/console_ui.h"

#include <string_view>

namespace menu::tool {

namespace {

// The texts of the editor break their lines with CR LF, as message boxes want; a terminal wants LF.
std::string console_text(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR just before an LF: "a\r\nb" gives "a\nb", while a lone or final CR stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i];
    }
    return result;
}

}  // namespace

bool ConsoleUi::confirm(const std::string& text)
{
    out_ << console_text(text) << '\n' << (answer_ ? "> Да" : "> Нет") << '\n' << std::flush;
    return answer_;
}

app::SaveAnswer ConsoleUi::ask_to_save(const std::string& text)
{
    out_ << console_text(text) << '\n' << (answer_ ? "> Сохранить" : "> Отмена") << '\n' << std::flush;
    return answer_ ? app::SaveAnswer::save : app::SaveAnswer::cancel;
}

void ConsoleUi::inform(const std::string& text)
{
    // Kept as received, CR LF included; just the printed copy is converted.
    messages_.push_back(text);
    out_ << console_text(text) << '\n' << std::flush;
}

std::optional<std::filesystem::path> ConsoleUi::choose_file(const std::vector<std::string>&)
{
    return std::nullopt;
}

std::optional<app::Rgb> ConsoleUi::choose_color(app::Rgb)
{
    return std::nullopt;
}

void ConsoleUi::open_folder(const std::filesystem::path& folder)
{
    out_ << folder.string() << '\n' << std::flush;
}

void ConsoleUi::preview(const std::filesystem::path& document)
{
    out_ << document.string() << '\n' << std::flush;
}

}  // namespace menu::tool
