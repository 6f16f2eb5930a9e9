// The English catalogue is in step with the code: lupdate over the tree, run on a copy, finds no text
// without its translation and none the code no longer has, and each translation keeps its source's
// placeholders and speaks no Russian.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The folder above the packaging folder, under which both the catalogue and the lupdate script are
// looked up.
const QString kRoot = QStringLiteral(ORV_PACKAGING_DIR "/..");

// One translation entry of the catalogue, carrying the name of the context it was read under.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty
};

// Streams the catalogue once. A `name` element sets the current context, which each later
// `message` takes on. A message is stored only when its `translation` element is reached, so its
// `source` must come before it. If the file cannot be opened, this returns an empty list, which
// the first test treats as a failure.
std::vector<Message> ReadCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Starts each message from the current context with blank fields, so no source or type
            // carries over from the message before.
            message = {context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            // `IncludeChildElements` keeps the text inside nested elements instead of stopping the
            // reader with an error.
            message.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages.push_back(message);
        }
    }
    // EXPECT rather than ASSERT, because this function returns a value; a parse error fails the
    // test, and whatever was read up to it is still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Returns the sorted, de-duplicated set of `%1`–`%9`, so order and repetition do not matter: "%2
// of %1, %1" gives {"%1", "%2"}. Only one digit is taken, so "%10" counts as "%1".
QStringList Placeholders(const QString& text) {
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();) found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// lupdate rewrites the file it is given, so it runs on a copy in a temporary folder, never on the
// catalogue in the tree.
TEST(EnglishCatalogue, LupdateOverTheTreeFindsNothingUnfinishedOrObsolete) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("orvantrix_en.ts"));
    ASSERT_TRUE(QFile::copy(kRoot + QStringLiteral("/translations/orvantrix_en.ts"), copy));
    QProcess lupdate;
    lupdate.start(QStringLiteral("bash"), {kRoot + QStringLiteral("/scripts/lupdate.sh"), copy});
    // Allows lupdate up to 120000 ms over the whole tree before the test gives up.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const std::vector<Message> messages = ReadCatalogue(copy);
    ASSERT_FALSE(messages.empty());
    QStringList unfinished, gone;
    for (const Message& m : messages) {
        if (m.type == u"unfinished") unfinished << m.context + QStringLiteral(": ") + m.source;
        if (m.type == u"vanished" || m.type == u"obsolete")
            gone << m.context + QStringLiteral(": ") + m.source;
    }
    EXPECT_EQ(unfinished, QStringList())
        << "texts without an English translation (scripts/lupdate.sh, then Linguist)";
    EXPECT_EQ(gone, QStringList())
        << "translations of texts the code no longer has (scripts/lupdate.sh --drop-obsolete)";
}

TEST(EnglishCatalogue, EveryTranslationKeepsItsPlaceholdersAndSpeaksNoRussian) {
    // The Unicode Cyrillic block, U+0400 to U+04FF.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const Message& m : ReadCatalogue(kRoot + QStringLiteral("/translations/orvantrix_en.ts"))) {
        if (m.type == u"unfinished") continue;  // reported by the test above
        SCOPED_TRACE((m.context + QStringLiteral(": ") + m.source).toStdString());
        // Placeholders are compared as sets, so a translation may reorder them but may neither
        // drop one nor add one.
        EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << m.translation.toStdString();
        EXPECT_FALSE(m.translation.contains(cyrillic)) << m.translation.toStdString();
    }
}

}  // namespace
