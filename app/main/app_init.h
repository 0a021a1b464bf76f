#pragma once

#include <cstdint>
#include <functional>

#include <QCoroTask>
#include <QJsonObject>

class ControllerRegistry;
class ServiceLocator;
struct ServiceSettings;

struct AppConfig {
    // {"version": "101"} once getPackageInfo has run; the login requests send the version.
    static QJsonObject packageInfo;
};

// Registers the page models of the locator, each built at its first lookup. A second call
// changes nothing.
void setupServiceLocator(ServiceLocator& locator);

// Registers the HTTP clients as permanent controllers: the untagged client, the API facade and
// the clients of commonTag, otherTag and testTag. Later calls keep the first instances, and the
// HTTP stack keeps using them.
void registerAppHttpClients(ControllerRegistry& registry, const ServiceSettings& settings);

void getPackageInfo();

// The steps of initApp in the order they start; none waits for another.
struct AppInitSteps {
    std::function<void()> setupServiceLocator;
    std::function<void()> registerHttpClients;
    // Fetches and maps the remote arguments.
    std::function<void()> startOnlineArgs;
    // Fetches the object-storage credentials of the result and log uploads.
    std::function<void()> startStorageCredentials;
    std::function<void()> getPackageInfo;
    // Starts the background worker.
    std::function<void()> startCompute;
    // Resolves the local data and audio folders.
    std::function<void()> resolveLocalFolders;

    // The application's own steps.
    static AppInitSteps production();
};

// Starts the application's services; returns once every step has started. Runs at start and
// each time the login window opens.
void initApp(const AppInitSteps& steps = AppInitSteps::production());

// The user's data after a successful login; completes once the outline test words are stored.
QCoro::Task<void> initAppData();
// The learner's words, dashboard, training figures and courses, each started without waiting;
// the word bank must hold its words first.
void startLearnerDataLoads();
// At logout: the learner's mock-exam records and personal-centre figures are forgotten.
QCoro::Task<void> clearUserData();
// After the user's profile is refreshed: the views that show the user rebuild.
void refreshUserViews();
// The personal centre's and the teacher tasks' reloads of a main-tab switch (0 the personal
// centre, 2 the tasks); not awaited.
void startDesktopTabLoads(int64_t index);
// The main window shows the tab of a main-tab switch; throws while there is no main window.
void selectDesktopTab(int64_t index);
