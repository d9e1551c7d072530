// Dates between the editor and Qt's date fields.
#pragma once

#include <QDate>

#include "app/calendar.h"

namespace menu::ui {

inline QDate qdate_of(app::Date date)
{
    // Month and day convert explicitly to unsigned, not to int, hence the two casts.
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

inline app::Date date_of(const QDate& date)
{
    // A null QDate gives year, month and day 0 here, without an error.
    return app::Date{std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
                     std::chrono::day(static_cast<unsigned>(date.day()))};
}

}  // namespace menu::ui
