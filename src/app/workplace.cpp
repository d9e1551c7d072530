/*
 * Checks the chosen kind of the open base against the nutrition norms, taking all its input from
 * Workplace. The full check serves both as the fallback of the partial one and as the gate that
 * may ask the person.
 */
#include "app/workplace.h"

#include <vector>

#include "documents/nutrition_check.h"

namespace menu::app {

documents::NutritionCheck nutrition_check(Workplace& work)
{
    const std::string kind = work.chosen_kind();
    const NutritionSettings& nutrition = work.nutrition();
    const Workbook& book = work.document().book();
    return documents::check_nutrition(book, kind, kind_eaters(nutrition, book, kind), nutrition.norms);
}

void recheck_nutrition(Workplace& work, documents::NutritionCheck& check, std::string_view section)
{
    const std::string kind = work.chosen_kind();
    const NutritionSettings& nutrition = work.nutrition();
    // The meals of the other sections stay as they are: only the age decides whether they can.
    if (check.age != nutrition.age(kind)) {
        // The age applies to every section, so a new one makes the whole result stale, not just
        // this section.
        check = nutrition_check(work);
        return;
    }
    documents::recheck_section(check, work.document().book(), kind, section, {check.age, {}},
                               nutrition.norms);
}

bool nutrition_allows(Workplace& work, std::string_view ask)
{
    const std::vector<std::string> problems = documents::nutrition_problems(nutrition_check(work));
    if (problems.empty()) return true;
    std::string text;
    // Problems "a" and "b" give "a;\r\nb", with no separator before the first; the question then
    // follows after a full stop.
    for (const std::string& line : problems) text += (text.empty() ? "" : ";\r\n") + line;
    return work.link().ui().confirm(text + ". " + std::string(ask));
}

}  // namespace menu::app
