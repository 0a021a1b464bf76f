#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "new/model/rklmodel.h"

using Json = nlohmann::ordered_json;

namespace {

// A course reply with one chapter of two categories, with keys the records do not keep.
Json rklCourseReply() {
    return Json::parse(R"({
  "code": 200, "msg": "success", "success": true, "currentTime": "2026-12-15 06:00:00",
  "data": {
    "courseId": "RKL240801", "title": "绕口令",
    "chapters": [{
      "chapterName": "第一章", "sort": 1,
      "rklCategories": [
        {"category": "拓展", "rkls": [
          {"contentName": " 小花儿 ", "category": "拓展", "audioUrl": "http://c/3.mp3",
           "difficulty": 3, "txtUrl": "http://c/3.txt", "contentId": "c3", "sort": 3}]},
        {"category": "必练", "rkls": [
          {"contentId": "c1", "txtUrl": "http://c/1.txt", "difficulty": 1,
           "audioUrl": "http://c/1.mp3", "category": "必练", "contentName": "四是四"},
          {"contentName": "吃葡萄", "category": "必练", "audioUrl": "http://c/2.mp3",
           "difficulty": 99, "txtUrl": "http://c/2.txt", "contentId": "c2"}]}
      ]
    }]
  }
})");
}

TEST(RklCourseRecords, AReplyReadsIntoTheCourseTreeInReplyOrder) {
    const Shell shell = Shell::fromJson(rklCourseReply());
    EXPECT_EQ(shell.code, 200);
    EXPECT_EQ(shell.msg, QStringLiteral("success"));
    EXPECT_EQ(shell.data.courseId, QStringLiteral("RKL240801"));
    ASSERT_EQ(shell.data.chapters.size(), 1u);
    const Chapter& chapter = shell.data.chapters[0];
    EXPECT_EQ(chapter.chapterName, QStringLiteral("第一章"));
    ASSERT_EQ(chapter.rklCategories.size(), 2u);
    EXPECT_EQ(chapter.rklCategories[0]->category, QStringLiteral("拓展"));
    EXPECT_TRUE(chapter.rklCategories[0]->expanded);
    const RklCategories& mustPractise = *chapter.rklCategories[1];
    ASSERT_EQ(mustPractise.rkls.size(), 2u);
    const RklContent& first = *mustPractise.rkls[0];
    EXPECT_EQ(first.contentName, QStringLiteral("四是四"));
    EXPECT_EQ(first.category, QStringLiteral("必练"));
    EXPECT_EQ(first.audioUrl, QStringLiteral("http://c/1.mp3"));
    EXPECT_EQ(first.difficulty, 1);
    EXPECT_EQ(first.contentId, QStringLiteral("c1"));
    EXPECT_EQ(first.txtUrl, QStringLiteral("http://c/1.txt"));
    EXPECT_EQ(first.lastDuration, 0);
    EXPECT_EQ(first.sectionIndex, 0);
    EXPECT_EQ(first.rowIndex, 0);
    EXPECT_EQ(mustPractise.rkls[1]->difficulty, 99);
    // Blanks around a name are the catalogue's to trim.
    EXPECT_EQ(chapter.rklCategories[0]->rkls[0]->contentName, QStringLiteral(" 小花儿 "));
}

TEST(RklCourseRecords, TheConverterReadsTheReplyByName) {
    const std::any read = jsonConvert.fromJsonAsT(QStringLiteral("Shell"), rklCourseReply());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::any_cast<const Shell&>(read).data.chapters.at(0).rklCategories.size(), 2u);
}

TEST(RklCourseRecords, AllContentsAreTheCategoriesOwnObjectsInOrder) {
    Json reply = rklCourseReply();
    reply["data"]["chapters"].push_back(reply["data"]["chapters"][0]);
    reply["data"]["chapters"][1]["rklCategories"][0]["rkls"][0]["contentId"] = "c4";
    const Shell shell = Shell::fromJson(reply);
    const RklContentList contents = shell.data.allContents();
    QStringList ids;
    for (const auto& content : contents) {
        ids << content->contentId;
    }
    EXPECT_EQ(ids, (QStringList{"c3", "c1", "c2", "c4", "c1", "c2"}));
    // A page handed a content sees what the catalogue writes into it.
    contents[1]->lastDuration = 8200;
    EXPECT_EQ(shell.data.chapters[0].rklCategories[1]->rkls[0]->lastDuration, 8200);
}

TEST(RklCourseRecords, AnEmptyChapterListReadsAndAnErrorCodeIsKept) {
    Json reply = rklCourseReply();
    reply["code"] = 500;
    reply["data"]["chapters"] = Json::array();
    const Shell shell = Shell::fromJson(reply);
    EXPECT_EQ(shell.code, 500);
    EXPECT_TRUE(shell.data.chapters.empty());
    EXPECT_TRUE(shell.data.allContents().empty());
}

TEST(RklCourseRecords, AMissingOrMistypedKeyFailsTheWholeReply) {
    using Edit = std::function<void(Json&)>;
    auto content = [](Json& reply) -> Json& {
        return reply["data"]["chapters"][0]["rklCategories"][1]["rkls"][0];
    };
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"success missing", [](Json& r) { r.erase("success"); }},
        {"success as text", [](Json& r) { r["success"] = "true"; }},
        {"success null", [](Json& r) { r["success"] = nullptr; }},
        {"code as text", [](Json& r) { r["code"] = "200"; }},
        {"msg missing", [](Json& r) { r.erase("msg"); }},
        {"data null", [](Json& r) { r["data"] = nullptr; }},
        {"data a list", [](Json& r) { r["data"] = Json::array(); }},
        {"courseId a number", [](Json& r) { r["data"]["courseId"] = 7; }},
        {"chapters missing", [](Json& r) { r["data"].erase("chapters"); }},
        {"chapters an object", [](Json& r) { r["data"]["chapters"] = Json::object(); }},
        {"a chapter is text", [](Json& r) { r["data"]["chapters"][0] = "第一章"; }},
        {"a chapter is null", [](Json& r) { r["data"]["chapters"][0] = nullptr; }},
        {"chapterName missing", [](Json& r) { r["data"]["chapters"][0].erase("chapterName"); }},
        {"rkls missing",
         [](Json& r) { r["data"]["chapters"][0]["rklCategories"][0].erase("rkls"); }},
        {"category null",
         [](Json& r) { r["data"]["chapters"][0]["rklCategories"][0]["category"] = nullptr; }},
        {"difficulty real", [&](Json& r) { content(r)["difficulty"] = 1.0; }},
        {"difficulty text", [&](Json& r) { content(r)["difficulty"] = "1"; }},
        {"contentId a number", [&](Json& r) { content(r)["contentId"] = 1; }},
        {"txtUrl missing", [&](Json& r) { content(r).erase("txtUrl"); }},
        {"audioUrl null", [&](Json& r) { content(r)["audioUrl"] = nullptr; }},
        {"a content is a list", [&](Json& r) { content(r) = Json::array({"四是四"}); }},
    };
    JsonConvertDebugCapture capture;
    for (const auto& c : cases) {
        Json reply = rklCourseReply();
        c.edit(reply);
        EXPECT_THROW(Shell::fromJson(reply), JsonConvertError) << c.name;
        EXPECT_FALSE(jsonConvert.fromJsonAsT(QStringLiteral("Shell"), reply).has_value()) << c.name;
    }
    EXPECT_THROW(Shell::fromJson(Json::array({rklCourseReply()})), JsonConvertError);
}

TEST(RklCourseRecords, OneIsSimpleTwoIsNormalAndEveryOtherDifficultyIsHard) {
    const struct {
        int64_t difficulty;
        const char* name;
    } cases[] = {{1, "简单"}, {2, "普通"}, {0, "困难"}, {3, "困难"}, {99, "困难"}, {-1, "困难"}};
    for (const auto& c : cases) {
        RklContent content;
        content.difficulty = c.difficulty;
        EXPECT_EQ(content.difficultyName(), QString::fromUtf8(c.name)) << c.difficulty;
    }
}

TEST(RklCourseRecords, AContentWritesItsSixReplyKeysOnly) {
    Json reply = rklCourseReply();
    RklContent content =
        RklContent::fromJson(reply["data"]["chapters"][0]["rklCategories"][1]["rkls"][0]);
    content.lastDuration = 8200;
    content.sectionIndex = 1;
    content.rowIndex = 2;
    EXPECT_EQ(content.toJson(), (Json{{"contentName", "四是四"},
                                      {"category", "必练"},
                                      {"audioUrl", "http://c/1.mp3"},
                                      {"txtUrl", "http://c/1.txt"},
                                      {"difficulty", 1},
                                      {"contentId", "c1"}}));
    const RklContent again = RklContent::fromJson(content.toJson());
    EXPECT_EQ(again.toJson(), content.toJson());
    EXPECT_EQ(again.lastDuration, 0);
}

}  // namespace
