/*
 * Checks the chat and mail links of the support footer through a launcher that records each
 * address instead of opening it.
 */
#include "presentation/widgets/common/contact_support_footer.h"

#include "config/support_contact.h"
#include "platform/url_launcher.h"

#include <gtest/gtest.h>

namespace {

struct RecordingLauncher final : platform::UrlLauncher {
    bool canLaunch(const QUrl&) override { return true; }
    bool launch(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

}  // namespace

TEST(ContactSupportFooter, ChatLinkCarriesTheNumberDigitsAndTheEncodedText) {
    RecordingLauncher launcher;
    ContactSupportFooter::openWhatsapp(&launcher);
    ContactSupportFooter::openWhatsapp(&launcher, QStringLiteral("Hola, ¿me ayudan con el cierre?"));
    ContactSupportFooter::openWhatsapp(nullptr);  // no launcher: ignored
    // Two and not three, as the call without a launcher records nothing. The assert also guards
    // the indexing below.
    ASSERT_EQ(launcher.opened.size(), 2);
    EXPECT_EQ(launcher.opened[0].toString(QUrl::FullyEncoded), QStringLiteral("https://wa.me/50660000000"));
    // The text is percent-encoded as UTF-8: "¿" takes two bytes and becomes %C2%BF, and a blank
    // becomes %20, not a plus sign.
    EXPECT_EQ(launcher.opened[1].toString(QUrl::FullyEncoded),
              QStringLiteral("https://wa.me/50660000000?text=Hola%2C%20%C2%BFme%20ayudan%20con%20el%20cierre%3F"));
    EXPECT_EQ(launcher.opened[1].query(QUrl::FullyDecoded), QStringLiteral("text=Hola, ¿me ayudan con el cierre?"));
    EXPECT_EQ(ContactSupportFooter::emailUrl().toString(),
              QStringLiteral("mailto:") + QString::fromUtf8(support_contact::kEmail));
}
