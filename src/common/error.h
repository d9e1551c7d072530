// The one exception type of the program: a failing platform operation (a file that cannot be
// written, a broken container) carries a readable message up to the command that started it.
//
// Messages are Russian from end to end: the system's reason for a failed file operation is put
// into Russian for the reasons people meet (a full disk, no permission, ...), and whatever else
// reaches a command's boundary is told in Russian too, never as a library's English text.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace menu {

class Error : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The system's reason for a failed operation (an errno value), in Russian: words for the reasons
// people meet, the number of the error for the rest (the system's own text would be English).
inline std::string system_reason(int error)
{
    switch (error) {
        case ENOSPC:
            return "на диске не осталось места";
        case EDQUOT:
            return "исчерпана дисковая квота";
        case EACCES:
        case EPERM:
            return "нет прав доступа";
        case EROFS:
            return "диск доступен только для чтения";
        case ENOENT:
            return "файл или папка не найдены";
        case ENAMETOOLONG:
            return "слишком длинное имя файла или путь";
        case EIO:
            return "ошибка ввода-вывода (диск повреждён или отключён)";
        case ENOTDIR:
            return "часть пути не является папкой";
        case EISDIR:
            return "это папка, а не файл";
        case EEXIST:
            return "файл уже существует";
        case ENOTEMPTY:
            return "папка не пуста";
        case EBUSY:
        case ETXTBSY:
            return "файл занят другой программой";
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов";
        case ENOMEM:
            return "не хватает памяти";
        case EFBIG:
            return "файл слишком велик";
        case ELOOP:
            return "слишком много ссылок в пути";
        case EXDEV:
            return "файл нельзя перенести на другой диск";
        case ENXIO:
        case ENODEV:
            return "устройство недоступно";
        case EINVAL:
            return "недопустимое имя или действие";
        case ESTALE:
            return "сетевой диск стал недоступен";
        case ETIMEDOUT:
            return "истекло время ожидания (диск или сеть не отвечают)";
        case EINTR:
        case EAGAIN:
            return "действие прервано, повторите его";
        case ENOLCK:
            return "файл не удалось заблокировать";
        case EMLINK:
            return "в папке слишком много ссылок";
        case EOPNOTSUPP:
        case ENOSYS:
            return "действие не поддерживается на этом диске";
        default:
            return "непредвиденная ошибка системы (код " + std::to_string(error) + ")";
    }
}

inline std::string system_reason(const std::error_code& error)
{
    if (error.category() == std::system_category() || error.category() == std::generic_category())
        return system_reason(error.value());
    return "непредвиденная ошибка (код " + std::to_string(error.value()) + ")";
}

// A path as the messages show it: «/home/…/data.mnx».
inline std::string in_quotes(const std::filesystem::path& path)
{
    return "«" + path.string() + "»";
}

// What the user is told about an exception that ended a command: our own message as it is;
// anything a library raised, in Russian with its reason.
inline std::string error_text(const std::exception& error)
{
    if (dynamic_cast<const Error*>(&error) != nullptr) return error.what();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return "Не хватает памяти, чтобы закончить действие. Закройте другие программы и повторите.";
    if (const auto* fs_error = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        std::string text = "Ошибка при работе с файлом";
        if (!fs_error->path1().empty()) text += " «" + fs_error->path1().string() + "»";
        if (!fs_error->path2().empty()) text += " и «" + fs_error->path2().string() + "»";
        return text + ": " + system_reason(fs_error->code());
    }
    if (const auto* system_error = dynamic_cast<const std::system_error*>(&error))
        return "Системная ошибка: " + system_reason(system_error->code());
    return "Внутренняя ошибка программы, действие не выполнено";
}

}  // namespace menu
