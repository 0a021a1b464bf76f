#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>

#include "database/train_types.h"

class QWidget;

// The dialogs of the exam home and its record cards.

inline const QString kNoDetailsDialogTag = QStringLiteral("no_details_dialog");
inline const QString kRecordTipsDialogTag = QStringLiteral("record_tips");
inline const QString kDeleteRecordDialogTag = QStringLiteral("delete_record_dialog");
inline const QString kTrainRecordTipsDialogTag = QStringLiteral("train_record_tips");

// Tells that a record older than 60 days keeps only its score and grade; the texts speak of a
// test for a mock exam and of a training for every other kind.
void showNoDetailsDialog(TestResultType type);

// Asks before a record is deleted for good; "删除" closes the dialog, then runs `onConfirm`.
void showDeleteRecordDialog(std::function<void()> onConfirm);
// The same question about another kind of record, under its own text and tag.
void showDeleteRecordDialog(const QString& text, const QString& tag,
                            std::function<void()> onConfirm);

// The explanation of the phoneme categories, its texts read from the string resource first.
QCoro::Task<void> showFrequentTipDialog();
// A resource text as shown: trimmed, each written "\n" a line break.
QString phonemeExplainText(const QString& raw);

// What the record count and the average stand for, under "record_tips".
void showRecordTipsDialog();

// What the training totals stand for, under "train_record_tips".
void showTrainRecordTipsDialog();

// One titled paragraph of the record explanation.
QWidget* buildRecordNoticeItem(QWidget* text, const QString& title);
