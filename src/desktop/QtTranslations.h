#pragma once

namespace plumtick {

// Qt's own texts (standard buttons, file dialogs, the text fields' context
// menus) follow the interface's language: Polish loads Qt's Polish
// translations, English drops them again.
void followInterfaceLanguage(bool english);

} // namespace plumtick
