// Stored values are sealed under the crypt word and bound to their key; no
// two seals share a nonce, within a process or across a fork.

#include "native/ValueCipher.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

TEST(ValueCipher, OpensOnlyUnderItsWordAndKeyAndNeverRepeatsANonce) {
    native::ValueCipher cipher("abcdefg");
    const std::string sealed = cipher.Seal("300", "vnuserdata\ncoins");
    EXPECT_EQ(cipher.Open(sealed, "vnuserdata\ncoins"), "300");
    EXPECT_FALSE(cipher.Open(sealed, "vnuserdata\nlevel"));  // moved under another key
    EXPECT_FALSE(native::ValueCipher("otherwd").Open(sealed, "vnuserdata\ncoins"));
    std::string flipped = sealed;
    flipped[14] ^= 1;
    EXPECT_FALSE(cipher.Open(flipped, "vnuserdata\ncoins"));

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {  // the child goes on with a copy of the cipher
        std::string nonce = cipher.Seal("300", "vnuserdata\ncoins").substr(0, 12);
        _exit(write(fds[1], nonce.data(), nonce.size()) == 12 ? 0 : 1);
    }
    char childNonce[12];
    ASSERT_EQ(read(fds[0], childNonce, sizeof childNonce), 12);
    waitpid(child, nullptr, 0);
    std::set<std::string> nonces = {sealed.substr(0, 12), std::string(childNonce, 12)};
    for (int i = 0; i < 1000; ++i)
        nonces.insert(cipher.Seal("300", "vnuserdata\ncoins").substr(0, 12));
    EXPECT_EQ(nonces.size(), 1002u);
}

}  // namespace
