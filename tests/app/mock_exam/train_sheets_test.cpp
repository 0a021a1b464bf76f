#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/sheet/persistent_header.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "page/exam/machine_exam/machine_result/bottom_consult_teacher_sheet.h"
#include "standin_server.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/http_test_fixture.h"
#include "support/installed_ui_presenter.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "support/utils_fixed_clock.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/bottom_course_teacher_sheet.h"
#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"

namespace {

using UnorderedJson = nlohmann::json;
using Script = StandinServer::Script;

// Turns completion of a coroutine into a flag that QTest::qWaitFor can poll. The task is taken by
// value, so the wrapper's frame owns it while it is suspended. The flag is written through a plain
// pointer and must outlive the wrapped task.
QCoro::Task<> runToTheEnd(QCoro::Task<> task, bool* done) {
    co_await std::move(task);
    *done = true;
}

// Collects one string per shown text view by joining the span's own text with that of its direct
// children, so a span "a" with children "b" and "c" gives "abc". Deeper nesting is not followed.
// Visibility is measured relative to the root, so texts hidden inside the sheet are left out even
// when the root itself is not on screen.
QStringList sheetTexts(const QWidget& root) {
    QStringList texts;
    for (const TextView* text : root.findChildren<TextView*>()) {
        if (text->isVisibleTo(&root)) {
            QString whole = text->span().text;
            for (const TextSpan& child : text->span().children) {
                whole += child.text;
            }
            texts.append(whole);
        }
    }
    return texts;
}

// The case tables use the plain json type while the entity is built here from ordered_json, so the
// offer is dumped to text and parsed again.
AdTrainAddTeacherEntity consultOffer(const UnorderedJson& json) {
    return AdTrainAddTeacherEntity::fromJson(nlohmann::ordered_json::parse(json.dump()));
}

// The picture on disk serves as the reference for the bytes that the album receives in the saving
// test.
QString standinQrPath() {
    return QStringLiteral(SONARA_TEST_SOURCE_DIR
                          "/../standins/services/data/content/zel/consult/teacher_qr.png");
}

// ---- the training feedback sheet ----

class TrainFeedbackSheetTest : public HttpStandinTest {
protected:
    // Deleting a widget with deleteLater only posts an event, which may not run while no event
    // loop is being returned to. Sending the DeferredDelete events by hand removes the closed
    // sheet before the next test starts.
    void TearDown() override {
        dismissTrainFeedbackBottomSheet();
        window.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Resets the dismissal count, shows the sheet and returns its widget. The result is null when
    // the sheet does not appear before the wait runs out, so callers assert on it before use.
    TrainFeedbackWidget* open(const QString& word = QStringLiteral("行(xíng)")) {
        dismissed = 0;
        showTrainFeedbackBottomSheet(appContext().tasks(), word, [this] { ++dismissed; });
        if (!QTest::qWaitFor([this] { return isOpen(); })) {
            return nullptr;
        }
        window.settle();
        return window.window.findChild<TrainFeedbackWidget*>();
    }
    bool isOpen() const {
        return window.openTags().contains(QStringLiteral("train_feedback_bottom_sheet"));
    }
    // Taps "提交反馈" and waits until the report has an answer.
    void submit(TrainFeedbackWidget& sheet) {
        // A thanked report closes the sheet and may delete the widget during the wait, which is
        // why a guarded pointer is polled instead of the reference. A tap refused for want of a
        // type starts no submission, so the wait then ends at once. The caller must not use its
        // own pointer afterwards if the report could have succeeded.
        QPointer<TrainFeedbackWidget> shown(&sheet);
        tapper.tap(sheet.submitButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isSubmitting(); }, 10000));
        window.settle();
    }
    QJsonArray reports() const { return server().requests(kReportPath); }

    // Shared by the request log and the scripted answers, so both refer to the same endpoint.
    static inline const QString kReportPath = QStringLiteral("/nuvoApp/zelTrain/reportWord.do");
    OverlayWindow window{QSize(800, 800)};
    ControlsTapper tapper;
    // Number of times the close callback has run since the last open().
    int dismissed = 0;
};

TEST_F(TrainFeedbackSheetTest, NoTypeOnlyAsksForOneAndTheTitleNamesTheWordWhenThereIsOne) {
    // An empty word gives the bare title, without the colon that otherwise joins title and word.
    const struct {
        const char* word;
        const char* title;
    } cases[] = {{"", "报错反馈"}, {"行(xíng)", "报错反馈：行(xíng)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        TrainFeedbackWidget* sheet = open(QString::fromUtf8(c.word));
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheetTexts(*sheet).contains(QString::fromUtf8(c.title)));
        toasts_.clear();
        // With a description filled in, the missing type is the one thing left that can stop the
        // report.
        sheet->description()->setPlainText(QStringLiteral("读音不对"));
        submit(*sheet);
        EXPECT_EQ(toasts_, QStringList{QStringLiteral("请选择反馈类型~")});
        EXPECT_TRUE(reports().isEmpty());
        EXPECT_TRUE(isOpen());
        // The refused submit left the sheet open, so the test closes it itself. The callback is
        // expected once for this kind of closing too, although nothing was sent.
        dismissTrainFeedbackBottomSheet();
        window.settle();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !isOpen(); }));
        EXPECT_EQ(dismissed, 1);
        // The next round looks the sheet up by type with findChild, so the widget of this round
        // has to be gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TrainFeedbackSheetTest, AReportPostsTheTypesInListOrderAndTheTrimmedText) {
    TrainFeedbackWidget* sheet = open();
    ASSERT_NE(sheet, nullptr);
    // The tiles are tapped as 5, 0, 2, 2. The second tap on 2 takes it off again, which leaves 0
    // and 5, and the expected body names them in that order rather than in the order of the taps.
    tapper.tap(sheet->typeTile(5));  // 其他
    tapper.tap(sheet->typeTile(0));  // 拼音错误
    tapper.tap(sheet->typeTile(2));  // 声调变调, and off again
    tapper.tap(sheet->typeTile(2));
    EXPECT_TRUE(sheet->isTypeSelected(0));
    EXPECT_FALSE(sheet->isTypeSelected(2));
    sheet->description()->setPlainText(QStringLiteral("  读成了第四声 \n"));
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("train_feedback_sheet")));
    toasts_.clear();
    submit(*sheet);
    ASSERT_EQ(reports().size(), 1);
    // Compared as exact text, so the key order and the absence of spaces count. The description
    // arrives without its two leading spaces, the trailing space and the line break.
    const QString body = QString::fromUtf8(
        R"json({"wordPin":"行(xíng)","reportTypes":"拼音错误,其他","description":"读成了第四声"})json");
    EXPECT_EQ(reports().first()["body"].toString(), body);
    EXPECT_EQ(toasts_, QStringList{QStringLiteral("感谢反馈")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(); }));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(TrainFeedbackSheetTest, ARefusedOrSilentReportKeepsTheSheetAndItsChoices) {
    // Success needs both an HTTP success status and a numeric code of 200: a 500 status with code
    // 200 in the body fails, and so does the string "200". The delayed answer covers a report that
    // gets no timely reply.
    const struct {
        const char* name;
        Script script;
    } cases[] = {
        {"another code", Script(kReportPath).body(R"({"code":500,"msg":"busy"})")},
        {"a server error", Script(kReportPath).status(500).body(R"({"code":200})")},
        {"no JSON", Script(kReportPath).contentType("text/html").body("<html>down</html>")},
        {"a code as text", Script(kReportPath).body(R"({"code":"200"})")},
        {"silent", Script(kReportPath).delayMs(1500).times(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts and logged requests of the previous round would otherwise leak into this one,
        // and the check that a report was sent could pass on an old entry.
        ASSERT_TRUE(server().reset());
        ASSERT_TRUE(server().script(c.script));
        TrainFeedbackWidget* sheet = open();
        ASSERT_NE(sheet, nullptr);
        tapper.tap(sheet->typeTile(4));
        toasts_.clear();
        submit(*sheet);
        // Only the presence of a report is checked, so a report sent more than once for one tap
        // also passes.
        EXPECT_FALSE(reports().isEmpty());
        EXPECT_EQ(toasts_, QStringList{QStringLiteral("反馈失败，请稍后重试")});
        EXPECT_TRUE(isOpen());
        // The chosen type has to survive the failure so that the user can submit again without
        // choosing anew.
        EXPECT_TRUE(sheet->isTypeSelected(4));
        EXPECT_FALSE(sheet->isSubmitting());
        dismissTrainFeedbackBottomSheet();
        window.settle();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !isOpen(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TrainFeedbackSheetTest, ASecondSubmitWhileOneIsOnItsWaySendsNothing) {
    // The 300 ms delay keeps the first report unanswered while the second tap is made.
    ASSERT_TRUE(server().script(Script(kReportPath).body(R"({"code":200})").delayMs(300)));
    TrainFeedbackWidget* sheet = open();
    ASSERT_NE(sheet, nullptr);
    tapper.tap(sheet->typeTile(1));
    tapper.tap(sheet->submitButton());
    // The flag has to be set by the time the tap returns, because it is what holds back the second
    // tap.
    EXPECT_TRUE(sheet->isSubmitting());
    QPointer<TrainFeedbackWidget> shown(sheet);
    tapper.tap(sheet->submitButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isSubmitting(); }, 10000));
    window.settle();
    EXPECT_FALSE(isOpen()) << "the first report was thanked";
    EXPECT_EQ(reports().size(), 1);
}

// ---- the consult-teacher sheet ----

// One context of the test: the API and the content host on the suite's stand-in, the host's
// channels when given, and the toasts shown.
class ConsultContext {
public:
    // A null messenger stands for a host without channels. Both the API and the content base are
    // replaced with the server's address, so offers and pictures come from the same place. The
    // toast connection uses the watch object as its context and therefore ends together with this
    // object.
    ConsultContext(const StandinServer& server, runtime::BinaryMessenger* messenger)
        : context_(nullptr, messenger) {
        installProviderContainer();
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.baseUrl().toString();
        context_.useSettings(settings);
        QObject::connect(&toastUtils(), &ToastUtils::shown, &watch_,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }
    // Declared before the private members and so destroyed after them: the watch object goes first
    // and cuts the connection while this list still exists.
    QStringList toasts;

private:
    TestAppContext context_;
    InstalledOverlayPresenter presenter_;
    QObject watch_;
};

class ConsultTeacherSheetTest : public RootNavigatorWindowTest {
protected:
    static void SetUpTestSuite() { server_ = new StandinServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server_->isRunning()); }

    // Built at run time because the address belongs to the running server.
    static QString qrUrl() {
        return server_->url(QStringLiteral("/content/zel/consult/teacher_qr.png")).toString();
    }
    static inline StandinServer* server_ = nullptr;
    ControlsTapper tapper_;
};

TEST_F(ConsultTeacherSheetTest, TheOfferDecidesTheTitleTheAccountRowAndTheButton) {
    ConsultContext context(*server_, nullptr);
    open({480, 800});
    // The account row joins txt2 and txt1, so "QQ号：" and "12345678" become "QQ号：12345678". It is
    // missing when txt1 is empty and also for kind 3, even with a txt1 present. Kind 1 gets the QQ
    // button, and the other kinds tried here, the unknown 7 included, get the WeChat one. Without
    // a title the offer falls back to the shorter default.
    const struct {
        const char* name;
        UnorderedJson offer;
        const char* title;
        std::optional<const char*> account;  // none: no account row
        const char* button;
    } cases[] = {
        {"QQ",
         {{"title", "扫码添加咨询老师"}, {"type1", 1}, {"txt1", "12345678"}, {"txt2", "QQ号："}},
         "扫码添加咨询老师",
         "QQ号：12345678",
         "跳转去QQ"},
        {"WeChat without a label",
         {{"type1", 2}, {"txt1", "kavro-wx"}},
         "扫码添加咨询",
         "kavro-wx",
         "跳转去微信"},
        {"WeChat by the code only",
         {{"type1", 3}, {"txt1", "kavro-wx"}},
         "扫码添加咨询",
         std::nullopt,
         "跳转去微信"},
        {"no account", {{"type1", 1}, {"txt1", ""}}, "扫码添加咨询", std::nullopt, "跳转去QQ"},
        {"an unknown kind", {{"type1", 7}, {"txt1", "x"}}, "扫码添加咨询", "x", "跳转去微信"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnorderedJson offer = c.offer;
        offer["imgUrl"] = qrUrl().toStdString();
        int closed = 0;
        showConsultTeacherBottomSheet(testNavigation(), consultOffer(offer),
                                      [&closed] { ++closed; });
        // Moves the sheet's opening animation to its end, so that it is the top page and its
        // controls can be hit.
        animations_.advance(300);
        auto* sheet = qobject_cast<BottomModalSheet*>(topPage());
        ASSERT_NE(sheet, nullptr);
        auto* content = sheet->findChild<ConsultTeacherContent*>();
        ASSERT_NE(content, nullptr);
        const QStringList texts = sheetTexts(*sheet);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title)));
        EXPECT_EQ(content->accountRow() != nullptr, c.account.has_value());
        if (c.account) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(*c.account)));
        }
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.button)));
        EXPECT_TRUE(texts.contains(QStringLiteral("下载二维码")));
        // The picture, the grab and the copied account are checked for this row alone. The grab
        // waits for the image to be ready, or it would show the sheet without its code.
        if (c.account && QString::fromUtf8(c.name) == u"QQ") {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return content->qrCode()->state() == ImageItem::State::ready; }));
            EXPECT_EQ(content->qrCode()->size(), QSize(192, 192));
            EXPECT_TRUE(saveControlGrab(*window_, QStringLiteral("consult_teacher_sheet")));
            tapper_.tap(content->accountRow());
            EXPECT_TRUE(QTest::qWaitFor([&] { return context.toasts.contains("复制成功"); }));
        }
        auto* close = sheet->head()->findChild<TapTarget*>(QStringLiteral("sheetClose"));
        ASSERT_NE(close, nullptr);
        click(close, close->rect().center());
        animations_.advance(300);
        // The callback must have run exactly once, and one remaining route means that only the
        // base page is left for the next round.
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed == 1; }));
        EXPECT_EQ(routeCount(), 1);
    }
    // The window is a fixture member and would outlive the context declared in this body.
    // Destroying it here takes its widgets away while the settings and providers they were built
    // with still exist.
    window_.reset();
}

TEST_F(ConsultTeacherSheetTest, SavingTheCodeHandsThePictureToTheAlbumAndToastsEveryOutcome) {
    // Two kinds of failure are told apart by the toast. When the album was asked but did not
    // answer with isSuccess true, the text is a general request to try again. When saving stops
    // before the album, the toast carries the reason after a colon, and the handler must see no
    // call.
    const struct {
        const char* name;
        bool withChannels;
        std::optional<runtime::EncodableValue> answer;  // none: the handler answers an error
        std::optional<Script> script;
        const char* address;  // empty: the stand-in's code
        QString toast;
        bool reachesTheAlbum;
    } cases[] = {
        {"saved", true, runtime::EncodableMap{{"isSuccess", true}}, std::nullopt, "",
         QStringLiteral("已保存到相册"), true},
        {"refused", true, runtime::EncodableMap{{"isSuccess", false}}, std::nullopt, "",
         QStringLiteral("保存失败，请重试"), true},
        {"an odd answer", true, runtime::EncodableValue("ok"), std::nullopt, "",
         QStringLiteral("保存失败，请重试"), true},
        {"a handler error", true, std::nullopt, std::nullopt, "",
         QStringLiteral("保存失败，请重试"), true},
        {"no album on this desktop", false, std::nullopt, std::nullopt, "",
         QStringLiteral("保存失败: MissingPluginException(No implementation found for method "
                        "saveImageToGallery on channel image_gallery_saver)"),
         false},
        {"a failed download", true, std::nullopt,
         Script(QStringLiteral("/content/zel/consult/teacher_qr.png")).status(404), "",
         QStringLiteral("保存失败: Failed to load file"), false},
        {"not a picture", true, std::nullopt,
         Script(QStringLiteral("/content/zel/consult/teacher_qr.png"))
             .contentType("text/plain")
             .body("#!/bin/sh\necho hi\n"),
         "", QStringLiteral("保存失败: the download is not a picture"), false},
        {"a local file", true, std::nullopt, std::nullopt, "file:///etc/hostname",
         QStringLiteral("保存失败: the QR code has no web address"), false},
    };
    QFile picture(standinQrPath());
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray pictureBytes = picture.readAll();
    // Fixes the time so that the file name is predictable: the prefix "qr_code_" followed by these
    // milliseconds.
    const FixedClock clock(FixedClock::at(QDateTime::fromMSecsSinceEpoch(1797055200000)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server_->reset());
        if (c.script) {
            ASSERT_TRUE(server_->script(*c.script));
        }
        // Declared ahead of the context and the content, so it is destroyed after both of them and
        // the pointer handed to the context stays valid throughout.
        runtime::EngineMessenger messenger;
        runtime::MethodChannel album(messenger, "image_gallery_saver");
        std::vector<runtime::MethodCall> calls;
        album.setMethodCallHandler(
            [&](const runtime::MethodCall& call, std::unique_ptr<runtime::MethodResult> result) {
                // Recorded before the answer is given, so refused and failed saves count as having
                // reached the album as well.
                calls.push_back(call);
                if (c.answer) {
                    result->success(*c.answer);
                } else {
                    result->error("DENIED", "no album");
                }
            });
        ConsultContext context(*server_, c.withChannels ? &messenger : nullptr);
        const QString address =
            QString::fromUtf8(c.address).isEmpty() ? qrUrl() : QString::fromUtf8(c.address);
        // The content widget is used on its own here, without a sheet or a navigator, because
        // saving needs just the offer, the clock and the installed context.
        ConsultTeacherContent content(consultOffer({{"imgUrl", address.toStdString()}}), &clock);
        bool done = false;
        auto task = runToTheEnd(content.saveQrCode(), &done);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        // The whole list is compared: one progress toast, then one outcome, and nothing else.
        EXPECT_EQ(context.toasts, (QStringList{QStringLiteral("正在保存..."), c.toast}));
        ASSERT_EQ(calls.size(), c.reachesTheAlbum ? 1u : 0u);
        if (c.reachesTheAlbum) {
            EXPECT_EQ(calls[0].method, "saveImageToGallery");
            const auto* bytes = calls[0].arguments.find("imageBytes")->getIf<runtime::ByteBuffer>();
            ASSERT_NE(bytes, nullptr);
            // Equality with the file shows that the downloaded bytes are passed on as they came,
            // without being decoded and encoded again.
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                 static_cast<qsizetype>(bytes->size())),
                      pictureBytes);
            EXPECT_EQ(calls[0].arguments.find("quality")->asInteger(), 100);
            EXPECT_EQ(*calls[0].arguments.find("name")->getIf<std::string>(),
                      "qr_code_1797055200000");
        }
        // The toast alone would not show whether a request was made first, so the server's log is
        // checked too.
        if (QString::fromUtf8(c.address).startsWith(u"file:")) {
            EXPECT_TRUE(server_->requests().isEmpty()) << "nothing was fetched";
        }
    }
}

TEST_F(ConsultTeacherSheetTest, OnlyAnAllowedLinkWithACheckedAccountReachesTheSchemeChannel) {
    // A QQ account has to consist of ASCII digits: letters, surrounding spaces and full-width
    // digits are refused rather than cleaned up. The account "1&uin=2" would otherwise turn into a
    // second uin parameter in the link. Kind 2 needs an account although the WeChat call carries
    // no address, while kind 3 works with an empty one.
    const struct {
        const char* name;
        UnorderedJson offer;
        std::optional<const char*> method;  // none: the channel is not asked
        const char* url;
    } cases[] = {
        {"a QQ account",
         {{"type1", 1}, {"txt1", "12345678"}},
         "openScheme",
         "mqqapi://im/chat?chat_type=wpa&uin=12345678"},
        {"WeChat", {{"type1", 2}, {"txt1", "kavro-wx"}}, "openWeChat", ""},
        {"WeChat by the code only", {{"type1", 3}, {"txt1", ""}}, "openWeChat", ""},
        {"letters in a QQ account", {{"type1", 1}, {"txt1", "1234abc"}}, std::nullopt, ""},
        {"a query in a QQ account", {{"type1", 1}, {"txt1", "1&uin=2"}}, std::nullopt, ""},
        {"a link as the account",
         {{"type1", 1}, {"txt1", "javascript:alert(1)"}},
         std::nullopt,
         ""},
        {"spaces around the account", {{"type1", 1}, {"txt1", " 123 "}}, std::nullopt, ""},
        {"full-width digits", {{"type1", 1}, {"txt1", "１２３"}}, std::nullopt, ""},
        {"an empty account", {{"type1", 1}, {"txt1", ""}}, std::nullopt, ""},
        {"no account", {{"type1", 2}}, std::nullopt, ""},
        {"no kind", {{"txt1", "123"}}, std::nullopt, ""},
        {"an unknown kind", {{"type1", 9}, {"txt1", "123"}}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::EngineMessenger messenger;
        runtime::MethodChannel scheme(messenger, "com.kavro.scheme");
        std::vector<runtime::MethodCall> calls;
        scheme.setMethodCallHandler(
            [&](const runtime::MethodCall& call, std::unique_ptr<runtime::MethodResult> result) {
                calls.push_back(call);
                result->success(true);
            });
        ConsultContext context(*server_, &messenger);
        ConsultTeacherContent content(consultOffer(c.offer));
        content.toApp();
        // Gives a call that travels through the event loop the chance to arrive before the calls
        // are counted, which matters most where none is expected.
        QCoreApplication::processEvents();
        ASSERT_EQ(calls.size(), c.method ? 1u : 0u);
        if (c.method) {
            EXPECT_EQ(calls[0].method, *c.method);
            EXPECT_EQ(*calls[0].arguments.find("url")->getIf<std::string>(), c.url);
        }
        EXPECT_TRUE(context.toasts.isEmpty()) << "the outcome is not shown";
    }
    // Without the host's channels the jump fails quietly.
    ConsultContext bare(*server_, nullptr);
    // The account "123" would be accepted, so the absent channel is the only thing that can stop
    // this jump.
    ConsultTeacherContent content(consultOffer({{"type1", 1}, {"txt1", "123"}}));
    content.toApp();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bare.toasts.isEmpty());

    // The method and the address are judged together. "openScheme" needs the QQ chat address
    // without a user part, "openWeChat" needs an empty address, and an unlisted method is refused
    // even with an address of the QQ scheme.
    const struct {
        const char* name;
        const char* method;
        const char* url;
        bool allowed;
    } links[] = {
        {"the QQ chat", "openScheme", "mqqapi://im/chat?chat_type=wpa&uin=1", true},
        {"a web page", "openScheme", "https://example.com/", false},
        {"script", "openScheme", "javascript:alert(1)", false},
        {"a local file", "openScheme", "file:///etc/passwd", false},
        {"another app", "openScheme", "weixin://dl/chat", false},
        {"an account in the authority", "openScheme", "mqqapi://me@im/chat", false},
        {"no address", "openScheme", "", false},
        {"WeChat", "openWeChat", "", true},
        {"WeChat with an address", "openWeChat", "mqqapi://im/chat", false},
        {"another method", "openAnything", "mqqapi://im/chat", false},
    };
    for (const auto& link : links) {
        EXPECT_EQ(consultLinkAllowed({QString::fromUtf8(link.method), QUrl(link.url)}),
                  link.allowed)
            << link.name;
    }
}

// ---- the teacher choice sheet ----

std::vector<VideoCourseTeacherEntity> courseTeachers() {
    std::vector<VideoCourseTeacherEntity> teachers;
    // The second row has an escaped slash, which reaches the entity as a backslash and a slash,
    // and the third row has an empty tag.
    const char* rows[][3] = {{"王老师", "金牌讲师", "国家级测试员/十年教龄"},
                             {"李老师", "播音", "播音主持专业\\/普通话一级甲等"},
                             {"张老师", "", "擅长纠正/平翘舌/前后鼻音"}};
    for (const auto& row : rows) {
        VideoCourseTeacherEntity teacher;
        teacher.teacherName = QString::fromUtf8(row[0]);
        teacher.teacherTag = QString::fromUtf8(row[1]);
        teacher.teacherDescription = QString::fromUtf8(row[2]);
        teacher.teacherIcon = QStringLiteral("assets/image/machine_exam/teacher_demo_avatar.png");
        teachers.push_back(teacher);
    }
    return teachers;
}

class CourseTeacherSheetTest : public RootNavigatorWindowTest {
protected:
    ControlsTapper tapper_;
};

TEST_F(CourseTeacherSheetTest, ATapMovesTheHighlightAndOnlyConfirmTellsTheCaller) {
    // Unicode's line separator, which Qt lays out as a line break inside one paragraph.
    const QChar lineBreak = QChar::LineSeparator;
    // A slash with a backslash before it counts as one separator, so no backslash remains in the
    // text.
    EXPECT_EQ(TeacherSheetItem::descriptionLines(QStringLiteral("a/b\\/c")),
              QStringLiteral("a") + lineBreak + u'b' + lineBreak + u'c');
    open({480, 900});
    int confirmed = 0;
    // Starts at -1 because 0 is the index the confirmation is expected to deliver.
    int seenOnConfirm = -1;
    QFuture<void> closed = showCourseTeacherBottomSheet(
        basePage(), 2,
        [&](int index) {
            ++confirmed;
            seenOnConfirm = index;
        },
        courseTeachers(), 570);
    animations_.advance(300);
    // Looked up afresh on each use, since a tap builds the body again and earlier row pointers may
    // no longer be valid. Hidden rows are filtered out so that leftovers of the old body are not
    // counted.
    const auto rows = [this] {
        auto found = topPage()->findChildren<TeacherSheetItem*>();
        found.removeIf([this](TeacherSheetItem* row) { return !row->isVisibleTo(topPage()); });
        return found;
    };
    ASSERT_EQ(rows().size(), 3);
    EXPECT_TRUE(rows()[2]->isHighlighted());
    EXPECT_FALSE(rows()[0]->isHighlighted());
    EXPECT_TRUE(sheetTexts(*topPage()).contains(QStringLiteral("选择老师")));
    EXPECT_TRUE(
        sheetTexts(*topPage())
            .contains(QStringLiteral("国家级测试员") + lineBreak + QStringLiteral("十年教龄")));
    EXPECT_TRUE(saveControlGrab(*window_, QStringLiteral("course_teacher_sheet")));

    tapper_.tap(rows()[0]->tapArea());
    QCoreApplication::processEvents();
    ASSERT_EQ(rows().size(), 3) << "the body was built again";
    EXPECT_TRUE(rows()[0]->isHighlighted());
    EXPECT_FALSE(rows()[2]->isHighlighted());
    // The tap changes the highlight alone: no callback yet, and the base page and the sheet are
    // both still on the stack.
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(routeCount(), 2);

    auto* confirm = topPage()->findChild<QWidget*>(QStringLiteral("course_teacher_confirm"));
    ASSERT_NE(confirm, nullptr);
    tapper_.tap(confirm);
    animations_.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(seenOnConfirm, 0);

    // Closed by its close control, the sheet tells nothing.
    closed = showCourseTeacherBottomSheet(
        basePage(), 1, [&](int) { ++confirmed; }, courseTeachers(), 570);
    animations_.advance(300);
    auto* close = topPage()->findChild<TapTarget*>(QStringLiteral("sheetClose"));
    ASSERT_NE(close, nullptr);
    click(close, close->rect().center());
    animations_.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
    // Still 1 from the first sheet, so the second one added nothing.
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
