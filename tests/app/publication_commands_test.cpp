#include "app/commands/publication_commands.h"

#include <thread>

#include "../publication/loopback_server.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;
using publication::testing::LoopbackServer;
using namespace std::chrono_literals;

constexpr std::string_view kDay = "01.09.2026";
constexpr std::string_view kPassword = "Пароль;секрет";

// A base with the kinds Завтрак and Обед, one section each, a chosen dish in Обед's section
// priced from one product, and the server set up at 127.0.0.1 and `port`.
void write_server_base(const DataFolder& data, const std::string& port, bool use_server = true,
                       const std::string& address = "127.0.0.1")
{
    BaseBuilder base;
    base.field(base::kUseServerCol, use_server ? "1" : "0");
    base.field(base::kAddressCol, address);
    base.field(base::kPortCol, port);
    base.field(base::kLoginCol, "stol5");
    base.field(base::kPasswordCol, std::string(kPassword));
    const int breakfast = base.kind("Завтрак", {"Первое"});
    const int lunch = base.kind("Обед", {"Первое"});
    const int beet = base.product("Свекла");
    for (const int block : {breakfast, lunch}) base.price(block, beet, "40");
    for (const char* kind : {"Завтрак", "Обед"}) base.dish(kind, "Первое", {"Борщ", "1", {"0,5"}, true});
    base.save(data.path(), data.key_file());
    base.save(data.path(), data.key_file(), std::string(kDay));
}

// A day open for editing with Обед chosen, its server a loopback server of the test's own.
struct PublishingDay
{
    explicit PublishingDay(const std::string& port = {}, bool use_server = true,
                           bool printed_fragment = false)
    {
        data.write("organisation.txt", "Школа № 5");
        write_server_base(data, port.empty() ? std::to_string(server.port()) : port, use_server);
        session = std::make_unique<TestSession>(data);
        Session& e = editor();
        e.use_timer(timer);
        e.set_day(kDay);
        e.days().edit_day();
        e.choose_kind(1);
        // The price of one portion of the first dish, as the calculation left it in the base.
        if (!printed_fragment)
            e.publication().use_menu_fragment([](const Workbook& book, std::string_view kind) {
                const int sheet = base::find_menu_sheet(book, kind, "Первое");
                return "<table  class=\"cwdtable\"><tr><td>Борщ</td><td>" +
                       std::string(
                           book.sheets.sheet(sheet)->cell_text(base::kFirstSlotCol, base::kSlotPriceRow)) +
                       "</td></tr></table><br><br>";
            });
        ui().clear_log();
        data.watch({"base/data.mnx", "base/01.09.2026/data.mnx"});
    }

    Session& editor() { return session->editor; }
    ScriptedUi& ui() { return session->ui; }
    FixedClock& clock() { return session->clock; }
    PublicationCommands& publication() { return editor().publication(); }

    // «Опубликовать», the server taking the connection and the login.
    void publish_and_log_in()
    {
        publication().publish();
        ASSERT_TRUE(server.accept());
        ASSERT_EQ(server.read_line(), "conecStolstol5;Пароль;секрет\r\n");
    }
    // A price changed in the base since the pages were last refreshed: a recomputation of the
    // kind changes the figures of the base.
    void change_a_price()
    {
        const int block = editor().selection().kind_block_col;
        editor().document().requisition_sheet().set_cell_text(block + base::kBlockPrice, 1, "60");
    }
    // The tables of the day's base file as a load reads them, whatever the time stamps of the
    // container and the nonce of the sealed password.
    std::vector<std::string> saved_day() const
    {
        base::SecretBox secrets(data.key_file());
        return tables_of(*base::load_base_container(data.file("base/01.09.2026/data.mnx"), secrets));
    }

    // Polls as the window's timer would, until `done` or a bound of polls.
    template <class Done>
    void poll_until(Done done, int polls = 50)
    {
        for (int i = 0; i < polls && !done() && timer.fire(); ++i) std::this_thread::sleep_for(10ms);
    }
    void poll_until_message()
    {
        poll_until([&] { return !ui().messages().empty(); });
    }

    // Nothing the user typed as the password is ever shown.
    void expect_password_never_shown()
    {
        for (const Texts* texts : {&ui().questions(), &ui().messages()})
            for (const std::string& text : *texts) EXPECT_EQ(text.find("секрет"), std::string::npos) << text;
    }

    LoopbackServer server;
    DataFolder data;
    ManualTimer timer;
    std::unique_ptr<TestSession> session;
};

// Without a stand-in the server gets the menu table of the day's printed documents, on one line.
TEST(Publish, SendsTheMenuTableOfThePrintedDocuments)
{
    PublishingDay day({}, true, /*printed_fragment=*/true);
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    EXPECT_EQ(day.server.read_line(), "conecStolstol5;Пароль;секрет\r\n");
    day.server.send("conec");
    day.timer.fire();
    const std::string line = day.server.read_line();
    EXPECT_TRUE(line.starts_with("publlStolШкола № 5;2;01.09.2026;<")) << line;
    EXPECT_NE(line.find("Борщ"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("\r\n")) << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    day.expect_password_never_shown();
}

TEST(Publish, LogsInSendsTheMenuOnRequestAndShowsTheServersMessage)
{
    PublishingDay day;
    day.publication().publish();
    EXPECT_EQ(day.ui().questions(), (Texts{"Опубликовать меню на 01.09.2026?"}));
    EXPECT_FALSE(day.ui().busy_now());
    EXPECT_TRUE(day.timer.running());
    EXPECT_EQ(day.timer.interval(), 200ms);

    ASSERT_TRUE(day.server.accept());
    EXPECT_EQ(day.server.read_line(), "conecStolstol5;Пароль;секрет\r\n");
    day.server.send("conec");
    day.timer.fire();
    // The kind number of Обед is 2; the price of Борщ is half a kilo of beet at 40.
    EXPECT_EQ(day.server.read_line(),
              "publlStolШкола № 5;2;01.09.2026;"
              "<table  class=\"cwdtable\"><tr><td>Борщ</td><td>20</td></tr></table><br><br>\r\n");
    EXPECT_TRUE(day.ui().messages().empty());

    day.server.send("soobsМеню на 01.09.2026 опубликовано\r\n");
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(), (Texts{"Меню на 01.09.2026 опубликовано"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::message);
    EXPECT_FALSE(day.timer.running());
    EXPECT_FALSE(day.publication().connected());
    EXPECT_TRUE(day.server.client_closed());
    EXPECT_FALSE(day.data.changed("base/01.09.2026/data.mnx"));
    EXPECT_FALSE(day.data.changed("base/data.mnx"));
    day.expect_password_never_shown();
}

TEST(Publish, TheMenuCarriesTheFiguresOfTheKindRecomputed)
{
    PublishingDay day;
    // A price changed in the base since the pages were last refreshed.
    const int block = day.editor().selection().kind_block_col;
    day.editor().document().requisition_sheet().set_cell_text(block + base::kBlockPrice, 1, "60");
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    day.server.read_line();
    day.server.send("conec");
    day.timer.fire();
    EXPECT_NE(day.server.read_line().find("<td>Борщ</td><td>30</td>"), std::string::npos);
}

TEST(Publish, AnsweringNoSendsNothing)
{
    PublishingDay day;
    day.ui().answer({false});
    day.publication().publish();
    day.ui().answer({false});
    day.publication().withdraw();
    EXPECT_EQ(day.ui().questions(),
              (Texts{"Опубликовать меню на 01.09.2026?", "Отменить публикацию меню на 01.09.2026?"}));
    EXPECT_FALSE(day.server.accept(100ms));
    EXPECT_FALSE(day.timer.running());
    EXPECT_TRUE(day.ui().messages().empty());
}

TEST(Withdraw, OpensAConnectionAndSendsOnlyTheWithdrawal)
{
    PublishingDay day;
    day.publication().withdraw();
    EXPECT_EQ(day.ui().questions(), (Texts{"Отменить публикацию меню на 01.09.2026?"}));
    ASSERT_TRUE(day.server.accept());
    EXPECT_EQ(day.server.read_line(), "pubdeStolШкола № 5;2;01.09.2026\r\n");
    day.server.send("soobsПубликация отменена");
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(), (Texts{"Публикация отменена"}));
    EXPECT_TRUE(day.server.client_closed());
    EXPECT_EQ(day.server.read_line(100ms), "");  // nothing else was sent
}

TEST(Replies, ExactlyErrorRefusesAndCloses)
{
    PublishingDay day;
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    day.server.read_line();
    day.server.send("error");
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(), (Texts{"У вас нет прав доступа к серверу"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::refused);
    EXPECT_FALSE(day.timer.running());
    EXPECT_TRUE(day.server.client_closed());
}

TEST(Replies, ErrorWithALineBreakIsIgnoredUntilTheServerCloses)
{
    PublishingDay day;
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    day.server.read_line();
    day.server.send("error\r\n");
    for (int i = 0; i < 3; ++i) day.timer.fire();
    EXPECT_TRUE(day.ui().messages().empty());
    EXPECT_TRUE(day.timer.running());
    EXPECT_TRUE(day.publication().connected());

    day.server.close_connection();
    day.poll_until_message();
    EXPECT_EQ(day.ui().messages(), (Texts{"Связь с сервером прервана, ответ сервера не получен"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::lost);
    EXPECT_FALSE(day.timer.running());
}

TEST(Replies, AReplySplitAcrossTwoPollsIsTwoReplies)
{
    PublishingDay day;
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    day.server.read_line();
    day.server.send("soo");
    day.timer.fire();
    day.server.send("bsПривет");
    day.timer.fire();
    day.server.send("con");
    day.timer.fire();
    day.server.send("ec");
    day.timer.fire();
    EXPECT_TRUE(day.ui().messages().empty());
    EXPECT_TRUE(day.publication().connected());
    EXPECT_EQ(day.server.read_line(100ms), "");  // no menu was sent
}

TEST(Replies, BytesThatAreNotTextAreShownAsQuestionMarks)
{
    PublishingDay day;
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    day.server.read_line();
    day.server.send(std::string("soobsOK \xff\xfe\x1b[2J"));
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(), (Texts{"OK ???[2J"}));
}

TEST(Failures, AServerThatClosesAtOnceIsToldAbout)
{
    PublishingDay day;
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    day.server.close_connection();
    day.poll_until_message();
    EXPECT_EQ(day.ui().messages(), (Texts{"Связь с сервером прервана, ответ сервера не получен"}));
    EXPECT_FALSE(day.timer.running());
}

TEST(Failures, AClosedPortIsUnavailable)
{
    PublishingDay day;
    day.server.close_listener();
    day.publication().publish();
    EXPECT_EQ(day.ui().messages(), (Texts{"Сервер временно недоступен"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::unreachable);
    EXPECT_FALSE(day.timer.running());
    EXPECT_FALSE(day.ui().busy_now());
    EXPECT_FALSE(day.editor().link().busy());
}

TEST(Failures, ASilentServerIsLeftAfterAboutThirtySeconds)
{
    PublishingDay day;
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    int polls = 0;
    while (day.timer.fire() && polls < 1000) ++polls;
    EXPECT_EQ(polls, 150);  // 150 polls of 200 ms
    EXPECT_EQ(day.ui().messages(), (Texts{"Сервер не ответил, соединение закрыто"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::silent);
    EXPECT_TRUE(day.server.client_closed());
}

TEST(Failures, AFloodIsCutOffAtTheCap)
{
    PublishingDay day;
    day.publication().set_limits({400ms, 1000, 150});
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    day.server.flood(5000);
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(), (Texts{"Сервер прислал слишком длинный ответ, соединение закрыто"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::flood);
    EXPECT_FALSE(day.timer.running());
}

TEST(Failures, ClosingTheProgramMidwayClosesTheConnectionAndStopsThePoll)
{
    PublishingDay day;
    day.publication().publish();
    ASSERT_TRUE(day.server.accept());
    EXPECT_TRUE(day.timer.running());
    day.session.reset();
    EXPECT_FALSE(day.timer.running());
    EXPECT_TRUE(day.server.client_closed());
}

// A server that answers every line with "conec" gets the menu once; the second request ends
// the exchange with a word instead of sending the menu again and again.
TEST(Exchange, AServerThatAsksForTheMenuAgainGetsItOnce)
{
    PublishingDay day;
    day.publish_and_log_in();
    day.server.send("conec");
    day.timer.fire();
    EXPECT_TRUE(day.server.read_line().starts_with("publlStol"));
    day.server.send("conec");
    day.timer.fire();
    EXPECT_EQ(
        day.ui().messages(),
        (Texts{"Сервер снова запросил меню, хотя оно уже отправлено, соединение закрыто.\r\n"
               "Проверьте на сайте школы, как прошла публикация, и при необходимости повторите позже."}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::repeated);
    EXPECT_FALSE(day.timer.running());
    EXPECT_TRUE(day.server.client_closed());
    EXPECT_EQ(day.server.read_line(std::chrono::milliseconds(0)), "");  // no second menu
}

// However the server keeps it going, an exchange ends within its time with a word: 25 polls of
// 200 ms.
TEST(Exchange, AnExchangeEndsWithinItsTime)
{
    struct Case
    {
        const char* what;
        const char* first_reply;    // after the login; nothing when empty
        const char* later_replies;  // at every later poll; nothing when empty
        int menus;
    };
    const Case cases[] = {
        {"silent", "", "", 0},
        {"chatters", "", "ping", 0},
        {"asks, then falls silent", "conec", "", 1},
        {"asks, then chatters", "conec", "pong", 1},
    };
    for (const Case& c : cases) {
        PublishingDay day;
        day.publish_and_log_in();
        if (*c.first_reply) day.server.send(c.first_reply);
        int polls = 0;
        while (day.timer.running() && polls < 1000) {
            if (polls > 0 && *c.later_replies) day.server.send(c.later_replies);
            day.timer.fire();
            day.clock().advance(PublicationCommands::kPollInterval);
            ++polls;
        }
        EXPECT_EQ(polls, 26) << c.what;
        EXPECT_EQ(
            day.ui().messages(),
            (Texts{"Сервер не закончил обмен за 5 секунд, соединение закрыто.\r\n"
                   "Проверьте на сайте школы, как прошла публикация, и при необходимости повторите позже."}))
            << c.what;
        EXPECT_EQ(day.publication().outcome(), PublicationOutcome::silent) << c.what;
        EXPECT_TRUE(day.server.client_closed()) << c.what;
        int menus = 0;
        for (std::string line; !(line = day.server.read_line(std::chrono::milliseconds(0))).empty();)
            menus += line.starts_with("publlStol") ? 1 : 0;
        EXPECT_EQ(menus, c.menus) << c.what;
    }
}

// A reply that arrives while the day is saved waits for the save to end: the base written is
// the one a save without it writes, and the time the reply waited does not count.
TEST(Exchange, AReplyDuringASaveWaitsUntilTheSaveIsDone)
{
    PublishingDay day;
    day.change_a_price();
    day.publish_and_log_in();
    day.editor().days().save();
    const std::vector<std::string> without_reply = day.saved_day();

    int replies = 0;
    day.ui().on_pump = [&] {
        // The window's timer fires while the save lets the window's events through, long after
        // the exchange's time would have run out.
        if (replies++ > 0) return;
        day.server.send("conec");
        day.clock().advance(std::chrono::seconds(10));
        day.timer.fire();
        EXPECT_EQ(day.server.read_line(std::chrono::milliseconds(0)), "");
    };
    day.editor().days().save();
    day.ui().on_pump = nullptr;
    ASSERT_GT(replies, 0);
    EXPECT_EQ(day.ui().messages(), (Texts{"Данные успешно сохранены", "Данные успешно сохранены"}));
    EXPECT_EQ(day.saved_day(), without_reply);

    // Once the save is done, the reply is answered with the menu of the figures recomputed.
    day.timer.fire();
    EXPECT_NE(day.server.read_line().find("<td>Борщ</td><td>30</td>"), std::string::npos);
    day.server.send("soobsПринято");
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(),
              (Texts{"Данные успешно сохранены", "Данные успешно сохранены", "Принято"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::message);
}

// While a question waits for the person, a reply waits too.
TEST(Exchange, AReplyWaitsWhileAQuestionIsOpen)
{
    PublishingDay day;
    day.publish_and_log_in();
    day.server.send("soobsПринято");
    day.ui().while_asked = [&] { day.timer.fire(); };
    day.ui().answer({false});
    day.editor().days().save();
    day.ui().while_asked = nullptr;
    EXPECT_EQ(day.ui().questions(),
              (Texts{"Опубликовать меню на 01.09.2026?", "Сохранить данные на 01.09.2026?"}));
    EXPECT_TRUE(day.ui().messages().empty());
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(), (Texts{"Принято"}));
}

// A menu that cannot be built ends the exchange with the program's own words, not a library's.
TEST(Exchange, AMenuThatCannotBeBuiltIsToldInRussian)
{
    PublishingDay day;
    day.publication().use_menu_fragment([](const Workbook&, std::string_view) -> std::string {
        throw std::filesystem::filesystem_error("cannot open", std::filesystem::path("logo.jpg"),
                                                std::make_error_code(std::errc::permission_denied));
    });
    day.publish_and_log_in();
    day.server.send("conec");
    day.timer.fire();
    EXPECT_EQ(day.ui().messages(), (Texts{"Ошибка при работе с файлом «logo.jpg»: нет прав доступа"}));
    EXPECT_EQ(day.publication().outcome(), PublicationOutcome::failed);
    EXPECT_FALSE(day.timer.running());
}

TEST(Settings, MissingServerDataSendNothing)
{
    struct Case
    {
        const char* what;
        void (*change)(SettingsState&);
    };
    const Case cases[] = {
        {"server off", [](SettingsState& s) { s.use_server = false; }},
        {"no address", [](SettingsState& s) { s.address.clear(); }},
        {"no port", [](SettingsState& s) { s.port.clear(); }},
    };
    for (const auto& c : cases) {
        PublishingDay day;
        c.change(day.editor().settings_state());
        day.publication().publish();
        EXPECT_EQ(day.ui().messages(), (Texts{"Не указаны данные сервера\r\nПроверьте настройки"})) << c.what;
        EXPECT_TRUE(day.ui().questions().empty()) << c.what;  // told before anything is asked
        EXPECT_EQ(day.publication().outcome(), PublicationOutcome::not_set) << c.what;
        EXPECT_FALSE(day.server.accept(50ms)) << c.what;
        EXPECT_FALSE(day.ui().busy_now()) << c.what;
    }
}

TEST(Settings, APortThatIsNotANumberFromZeroTo65535StopsTheCommand)
{
    for (const char* port : {"abc", "-1", "65536", "99999999999", "80 ", "0x50", "8,0"}) {
        PublishingDay day(port);
        day.publication().withdraw();
        EXPECT_EQ(day.ui().messages(),
                  (Texts{"Порт сервера «" + std::string(port) +
                         "» должен быть целым числом от 0 до 65535\r\nПроверьте настройки"}))
            << port;
        EXPECT_EQ(day.publication().outcome(), PublicationOutcome::bad_port) << port;
        EXPECT_TRUE(day.ui().questions().empty()) << port;
        EXPECT_FALSE(day.ui().busy_now()) << port;
        EXPECT_FALSE(day.editor().link().busy()) << port;
        EXPECT_FALSE(day.timer.running()) << port;
        day.expect_password_never_shown();
    }
}

}  // namespace
}  // namespace menu::app
