#pragma once
// The rating hook of the alert layer's rating dialogs: opens the store-review prompt.
class CommentToApp {
  public:
    static void AppHaopin();
};
