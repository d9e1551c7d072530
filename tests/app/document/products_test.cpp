// The operations of a document on its products: what was typed, what was said, what changed.
#include "app/document/products.h"

#include <string>
#include <tuple>
#include <vector>

#include "../canteen_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base_builder.h"
#include "catalogue/calculation.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

// The small canteen of two kinds, loaded into a document of its own.
struct OpenCanteen
{
    // The three members stand ready before this body runs, so the load reads the folder the
    // canteen has already written, with the secrets made from that folder's key file.
    OpenCanteen() { document.load(base::base_folder(canteen.data.path()), secrets); }
    std::vector<std::string> tables() const { return fixtures::tables_of(document.book()); }
    // Gives the text of the price cell as it stands, not a number read from it. The column is the
    // start of the kind's block plus the offset of the price, the row is that of product p. So a
    // test can tell "12.5" from "12,50".
    std::string price_of(int p) const
    {
        const int block = base::find_kind_block(document.book(), "Обед");
        return std::string(
            document.requisition_sheet().cell_text(block + base::kBlockPrice, base::requisition_row(p)));
    }

    // The order of these members matters: secrets is built from canteen.data, so the canteen has
    // to be declared, and thus built, before it.
    TwoKindsCanteen canteen;
    base::SecretBox secrets{canteen.data.key_file()};
    MenuDocument document;
};

// Hears what the document tells.
struct Told final : DocumentObserver
{
    // Keeps a copy of each event in the order of arrival, so a test can look at them after the
    // document has moved on.
    void base_changed(const BaseEvent& event) override { events.push_back(event); }
    std::vector<BaseEvent> events;
};

// Two separators, a negative price, a number far too large and a word: four ways to be no figure.
// The tables of the whole book are compared, so a change in another product or in the computed
// figures would show as well.
TEST(SetProductField, APriceThatIsNoSoundFigureLeavesEveryFigureAsItWas)
{
    for (const std::string typed : {"12,5,3", "-0,05", "1e308", "дорого"}) {
        SCOPED_TRACE(typed);
        // Opened afresh for each text, so a trace left by one case cannot hide in the next.
        OpenCanteen open;
        const auto before = open.tables();

        const FieldOutcome outcome = set_product_field(open.document, 0, ProductField::price, "Обед", typed);

        EXPECT_EQ(outcome.kind, FieldOutcome::Kind::no_figure);
        EXPECT_FALSE(outcome.message.empty());
        EXPECT_FALSE(outcome.requisition);
        EXPECT_EQ(open.tables(), before);
        EXPECT_FALSE(open.document.unsaved());
        // A refused text must not leave an empty step that the user would have to undo.
        EXPECT_FALSE(open.document.can_undo());
    }
}

TEST(SetProductField, ASoundPriceIsKeptAsTypedAndTheRequisitionFollowsIt)
{
    OpenCanteen open;
    catalogue::kind_figures(open.document.book(),
                            "Обед");  // as the window makes them when the kind is chosen
    // Typed with a point while the figures are written with a comma: the price cell keeps the
    // point, and the computed sums below still come out in the comma form.
    const FieldOutcome outcome = set_product_field(open.document, 0, ProductField::price, "Обед", "12.5");

    EXPECT_EQ(outcome.kind, FieldOutcome::Kind::stored);
    EXPECT_EQ(open.price_of(0), "12.5");
    ASSERT_TRUE(outcome.requisition);
    // Гуляш: 10 portions of 0,2 Мясо, at the price itself: the storeroom issues without the mark-up.
    EXPECT_EQ(outcome.requisition->quantity[0], "2,000");
    // 2,000 of meat at 12,5 makes 25,00; at the old price of 10 it would have stayed 20,00.
    EXPECT_EQ(outcome.requisition->sum[0], "25,00");
    EXPECT_TRUE(open.document.unsaved());
    EXPECT_EQ(open.document.undo_name(), "цена «Мясо»");

    // One undo brings the old price back, and the document then counts as saved again, since it
    // stands where it stood after loading.
    open.document.undo();
    EXPECT_EQ(open.price_of(0), "10");
    EXPECT_FALSE(open.document.unsaved());
}

TEST(SetProductField, ATextTheBaseCannotKeepIsRefusedNamingTheField)
{
    OpenCanteen open;
    const auto before = open.tables();
    // A unit is a text, not a figure, so the outcome is refused and not no_figure. The message has
    // to carry the caption of the field, for the user has no other hint at which of the texts was
    // at fault.
    const FieldOutcome outcome = set_product_field(open.document, 1, ProductField::unit, "Обед", "кг ₽");
    EXPECT_EQ(outcome.kind, FieldOutcome::Kind::refused);
    EXPECT_NE(outcome.message.find("«Единицы измерения»"), std::string::npos) << outcome.message;
    EXPECT_EQ(open.tables(), before);
    EXPECT_FALSE(open.document.unsaved());
}

TEST(ProductOperations, TellTheRowsThatCameWentOrWereRenamed)
{
    OpenCanteen open;
    Told told;
    open.document.observe(told);

    // The canteen has three products in rows 0 to 2, so the new one gets row 3, and that row is
    // what the call returns.
    EXPECT_EQ(add_product(open.document, "Лук"), 3);
    rename_product(open.document, 0, "Говядина");
    delete_product(open.document, 1);
    // told is declared after open and so is destroyed first; the document must let go of it while
    // both still live.
    open.document.forget(told);

    std::vector<std::tuple<BaseEvent::Kind, int, int>> rows;
    // Steps of the history are told too, but they say nothing about rows, so they are left out
    // before the comparison.
    for (const BaseEvent& event : told.events)
        if (event.kind != BaseEvent::Kind::history) rows.emplace_back(event.kind, event.first, event.last);
    EXPECT_EQ(rows,
              (std::vector<std::tuple<BaseEvent::Kind, int, int>>{
                  {BaseEvent::Kind::unsaved, -1, -1},  // the base differs from its file from the first on
                  {BaseEvent::Kind::products_inserted, 3, 3},
                  {BaseEvent::Kind::product_renamed, 0, 0},
                  {BaseEvent::Kind::products_removed, 1, 1},
              }));
    // Row 1 is gone, so the rows after it moved up by one: Соль from 2 to 1, Лук from 3 to 2. A
    // row number kept from before a removal has to be shifted likewise.
    EXPECT_EQ(product_name(open.document, 0), "Говядина");
    EXPECT_EQ(product_name(open.document, 1), "Соль");
    EXPECT_EQ(product_name(open.document, 2), "Лук");
    EXPECT_EQ(open.document.product_rows(), 3);
}

// A field set is told with its product and kind; a refused one, or one typed as it stood, tells
// nothing.
TEST(ProductOperations, TellAFieldSetWithItsProductAndKind)
{
    OpenCanteen open;
    Told told;
    open.document.observe(told);

    // Of the three calls only the last changes anything: the first text is no figure, the second
    // is the price the cell already holds.
    set_product_field(open.document, 1, ProductField::price, "Обед", "12,5,3");
    set_product_field(open.document, 1, ProductField::price, "Обед", open.price_of(1));
    set_product_field(open.document, 1, ProductField::markup, "Обед", "15");
    open.document.forget(told);

    std::vector<std::tuple<BaseEvent::Kind, int, std::string>> fields;
    // Only field events are gathered, so the event for the document becoming unsaved does not
    // count here. A single entry is left, with product 1 and the kind whose mark-up was set.
    for (const BaseEvent& event : told.events)
        if (event.kind == BaseEvent::Kind::product_field)
            fields.emplace_back(event.kind, event.first, event.kind_name);
    EXPECT_EQ(fields, (std::vector<std::tuple<BaseEvent::Kind, int, std::string>>{
                          {BaseEvent::Kind::product_field, 1, "Обед"}}));
}

}  // namespace
}  // namespace menu::app
