// A small canteen the editor's tests share: Обед with the sections Первое and Второе, Завтрак with
// Каша; the products Мясо, Картофель and Соль at 10 (mark-up 5) for Обед and 3 for Завтрак; in
// Обед, Первое the dishes Гуляш (chosen; 0,2 Мясо, 0,1 Картофель) and Пюре (0,3 Картофель), 10
// portions each. Written as the general base of a fresh data folder.
#pragma once

#include "app_fixture.h"
#include "base/base_tables.h"

namespace menu::app::testing {

struct TwoKindsCanteen
{
    TwoKindsCanteen()
    {
        const int lunch = base.kind("Обед", {"Первое", "Второе"});
        const int breakfast = base.kind("Завтрак", {"Каша"});
        for (const char* name : {"Мясо", "Картофель", "Соль"}) {
            const int p = base.product(name);
            base.price(lunch, p, "10", "5");
            base.price(breakfast, p, "3", "0");
        }
        base.dish("Обед", "Первое", base::kFirstSlotCol, "Гуляш", "10", true, {{0, "0,2"}, {1, "0,1"}});
        base.dish("Обед", "Первое", base::kFirstSlotCol + 2, "Пюре", "10", false, {{1, "0,3"}});
        base.save(data.path(), data.key_file());
    }
    DataFolder data;
    BaseBuilder base;
};

}  // namespace menu::app::testing
