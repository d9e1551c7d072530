// Three days of a canteen for the tests of the period statement, small enough to work out by
// hand. The kind «Обед» has the sections «Первое» (Каша chosen; Суп not) and «Второе» (Чай
// chosen; Бутерброд chosen on 02.09 only); the kind «Завтрак» issues milk of its own, which the
// statement of «Обед» must leave out.
//
//   day          portions  milk price  what else
//   01.09.2026   20        80          the stored requisition says 999 of milk (stale)
//   02.09.2026   25        85,5        butter issued (Бутерброд)
//   03.09.2026   —         —           no base
//   04.09.2026   10        85,5        «Крупа» renamed «Крупа овсяная»
//
// Milk has a mark-up of 10 % that the sums must not carry. The figures worked out by hand:
//
//   product         unit  01.09  02.09  04.09  period  sum
//   Молоко          л     3,000  3,750  1,500  8,250   240,00 + 320,63 + 128,25 = 688,88
//   Крупа овсяная   кг                  0,500  0,500    30,00
//   Крупа           кг    1,000  1,250         2,250    60,00 +  75,00          = 135,00
//   Сахар           кг    0,300  0,375  0,150  0,825    21,00 +  26,25 +  10,50 =  57,75
//   Масло           кг           0,250         0,250   150,00
//   day sums              321,00 571,88 168,75         1061,63
//
// 3,75 × 85,5 = 320,625 rounds half away from zero to 320,63, as the day's requisition has it.
#pragma once

#include <string>

#include "base/base_tables.h"
#include "base_builder.h"

namespace menu::documents::testing {

inline constexpr const char* kStatementKind = "Обед";
inline constexpr const char* kStatementDays[] = {"01.09.2026", "02.09.2026", "04.09.2026"};
inline constexpr const char* kDayWithoutBase = "03.09.2026";

// The signatures of «Обед» that the statement prints.
inline constexpr const char* kStorekeeper = "Кузнецова К. К.";
inline constexpr const char* kCook = "Смирнова А. А.";
inline constexpr const char* kCalculator = "Орлова О. О.";

inline fixtures::BaseBuilder statement_day(const std::string& date)
{
    const bool second = date == "02.09.2026";
    const bool fourth = date == "04.09.2026";
    const std::string portions = second ? "25" : fourth ? "10" : "20";

    fixtures::BaseBuilder base;
    const int breakfast = base.kind("Завтрак", {"Каша"});
    const int lunch = base.kind(kStatementKind, {"Первое", "Второе"});
    const int milk = base.product("Молоко");
    const int grain = base.product(fourth ? "Крупа овсяная" : "Крупа");
    const int sugar = base.product("Сахар");
    const int butter = base.product("Масло");
    base.codes(milk, "10.1", "л", "1");
    base.codes(grain, "10.1", "кг", "2");
    base.codes(sugar, "10.1", "кг", "3");
    base.codes(butter, "10.1", "кг", "4");
    base.price(lunch, milk, date == "01.09.2026" ? "80" : "85,5", "10");
    base.price(lunch, grain, "60");
    base.price(lunch, sugar, "70");
    base.price(lunch, butter, "600");
    base.price(breakfast, milk, "90");

    base.dish(kStatementKind, "Первое", 5, "Каша", portions, true,
              {{milk, "0,15"}, {grain, "0,05"}, {sugar, "0,005"}});
    base.dish(kStatementKind, "Первое", 7, "Суп", portions, false, {{butter, "0,02"}});
    base.dish(kStatementKind, "Второе", 5, "Чай", portions, true, {{sugar, "0,01"}});
    base.dish(kStatementKind, "Второе", 7, "Бутерброд", portions, second, {{butter, "0,01"}});
    base.dish("Завтрак", "Каша", 5, "Каша манная", "30", true, {{milk, "0,2"}});

    base.signature(kStatementKind, 8, "Кладовщик");
    base.signature(kStatementKind, 9, kStorekeeper);
    base.signature(kStatementKind, 10, "Повар");
    base.signature(kStatementKind, 11, kCook);
    base.signature(kStatementKind, 12, kCalculator);

    // Figures a base keeps from its last recomputation, which the statement must not trust.
    if (date == "01.09.2026") {
        base.requisition().set_cell_text(lunch + base::kBlockIssued, base::requisition_row(milk), "999");
        base.requisition().set_cell_text(lunch + base::kBlockSum, base::requisition_row(milk), "99999");
    }
    return base;
}

}  // namespace menu::documents::testing
