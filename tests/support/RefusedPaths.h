#pragma once
// Paths the system refuses to change, for as long as this lives: what an
// immutable file or a read-only mount does to every user, root too, and no
// file mode can. The game's file helpers refuse them (engine::Files::SetRefusal),
// and so does SQLite, through a file layer of its own that refuses writes,
// truncation, creation and removal of such a file: a database already open
// fails its next write, as one whose file was made immutable does.

#include <string_view>

#include "engine/Files.h"

namespace testsupport {

class RefusedPaths {
  public:
    // `refuses` answers the refused paths; a folder's refusal covers what is in it.
    explicit RefusedPaths(engine::Files::Refusal refuses);
    ~RefusedPaths();
    RefusedPaths(const RefusedPaths&) = delete;
    RefusedPaths& operator=(const RefusedPaths&) = delete;

    // Makes SQLite's file layer the refusing one for every connection opened
    // from now on (they read and write as before while nothing is refused).
    // Once per process; call it before the databases a test refuses are opened.
    static void InstallForSqlite();
};

}  // namespace testsupport
