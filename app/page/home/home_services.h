#pragma once

#include <functional>
#include <memory>

#include <QCoroTask>
#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/train_type_model_entity.h"
#include "framework/state_notifier.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"

class AppDatabase;
class TaskSet;
struct TermServices;
struct MachineExamModel;
struct MachineExamResultRecordModel;
class SpUtil;

// What the frequent words' test reaches of the mock exam's chapter state, which the shell
// holds: the test is put together in it.
struct HomeExamCalls {
    std::function<QCoro::Task<void>(int chapter)> changeChapter;
    std::function<const MachineExamModel&()> state;
    // The chapter's word and term items become the given words.
    std::function<void(DyeWordPinList words, DyeWordPinList terms)> replaceWordParts;
};

// What the home screens reach of the practice tab's state, which the shell holds.
struct HomePracticeCalls {
    // Whether a training left unfinished waits to be continued.
    std::function<bool()> needsContinueLastTrain;
    // Asks whether to continue the unfinished training or start the card's.
    std::function<void(TrainTypeModelEntity card)> askContinueOrStart;
    std::function<void()> clear;
    // Opens the mobile training set-up sheet.
    TrainBottomSheetOpener openTrainSheet;
};

// The host's one-tap phone-number login ("com.kavro.login"); both empty in a context without a
// host.
struct HomeOneTapLoginCalls {
    // The masked phone number; fails when nothing handles the channel.
    std::function<QCoro::Task<QString>()> getQuickLoginAnonymousPhone;
    std::function<void(const QString& phone)> pushHuaweiLogin;
};

// What the home, login and setting screens and the home providers work with. The composition
// root fills it from the application context's services; a screen gets it from the builder or
// the route that makes it and hands it to the widgets it makes.
struct HomeServices {
    // Owns the coroutines a screen or provider starts without waiting for them.
    TaskSet& tasks;
    AppDatabase& database;
    SpUtil& preferences;
    HomeOneTapLoginCalls oneTapLogin;
    HomeExamCalls exam;
    HomePracticeCalls practice;
    // The course list of the study tab, which the dashboard loads with its figures.
    std::function<QCoro::Task<void>()> loadCourseList;
    // The mock-exam records the dashboard ranks its weak sounds from.
    std::function<const StateNotifier<MachineExamResultRecordModel>&()> examRecords;
    // The word dialog a tapped frequent or collected word opens.
    const TermServices& terms;
};

// The provider container builds the home providers at their first read, past the composition,
// and the shell's login route makes the login page: they are handed the services the
// composition root installed in the context.
// Gives the installed ones back.
const HomeServices& installHomeServices(std::unique_ptr<const HomeServices> services);
// Stops the program when none were installed.
const HomeServices& homeServices();
