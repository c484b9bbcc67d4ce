/*
 * Starts the holder at none, so no follow-up is pending at first.
 */
#include "presentation/providers/auth/post_login_action_provider.h"

const Provider<PostLoginActionHolder> postLoginActionProvider{
    "postLoginActionProvider",
    [](AppContext&) { return std::make_shared<PostLoginActionHolder>(PostLoginAction::none); }};
