#pragma once
// What the rows of the settings screen and of the home settings panel do, and
// the set-up both share: the social row, the rank-name row and the login label.

namespace engine {
class SceneObject;
}

namespace settings {

// Social row: the reward mark unless monetisation is removed; the row hidden
// once the player went to the follow page.
void SetUpSocialRow(engine::SceneObject* row);
// Rank-name row: shown only for an arena player with a name and no former name.
void SetUpRankNameRow(engine::SceneObject* row);
// Login row label: "c160" while nobody is logged in, "c183" otherwise.
void SetUpLoginLabel(engine::SceneObject* row);

// Row actions; "click" is the button sound where the row has one.
void OnSocial();
void OnRankName();
void OnEmail();
void OnMap();
void OnPrivacyPolicy();
void OnTermsOfService();
void OnHelpShift();
void OnPrivacyWeb();
void OnLogin();

}  // namespace settings
