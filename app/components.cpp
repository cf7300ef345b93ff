#include "app/components.h"

#include "app/demo_panel.h"
#include "browser/test_card.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "menus/change_language.h"
#include "menus/exit.h"
#include "menus/home.h"
#include "menus/options.h"
#include "menus/scene_button.h"
#include "menus/start_display.h"
#include "menus/start_screen.h"
#include "menus/startup_manager.h"
#include "menus/url_button.h"
#include "quiz/cards.h"
#include "quiz/center_row.h"
#include "quiz/hide_with.h"
#include "quiz/statement_fit.h"
#include "rankings/ranking_button.h"
#include "rankings/rankings.h"
#include "sharing/share.h"
#include "sharing/snapshot.h"

namespace app {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<DemoPanel>("DemoPanel");
    registry.add<localization::LocalizationManager>("LocalizationManager");
    registry.add<localization::LocalizedText>("LocalizedText");
    registry.add<localization::LocalizedImage>("LocalizedImage");
    registry.add<menus::Options>("Options");
    registry.add<menus::StartScreen>("StartScreen");
    registry.add<menus::StartupManager>("StartupManager");
    registry.add<menus::ChangeLanguage>("ChangeLanguage");
    registry.add<menus::StartDisplay>("StartDisplay");
    registry.add<menus::SceneButton>("SceneButton");
    registry.add<menus::Exit>("Exit");
    registry.add<menus::UrlButton>("UrlButton");
    registry.add<menus::home>("home");
    registry.add<quiz::Cards>("Cards");
    registry.add<quiz::StatementFit>("StatementFit");
    registry.add<quiz::AnswerFace>("AnswerFace");
    registry.add<quiz::CenterRow>("CenterRow");
    registry.add<quiz::HideWith>("HideWith");
    registry.add<browser::TestCard>("TestCard");
    registry.add<sharing::Share>("Share");
    registry.add<sharing::Snapshot>("Snapshot");
    registry.add<rankings::Rankings>("Rankings");
    registry.add<rankings::RankingButton>("RankingButton");
}

const platform::ComponentRegistry& gameComponents() {
    static const platform::ComponentRegistry registry = [] {
        platform::ComponentRegistry made;
        registerComponents(made);
        return made;
    }();
    return registry;
}

}  // namespace app
