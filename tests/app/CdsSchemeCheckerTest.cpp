/*
 * Runs the scheme checker over four files and compares its result code and the text it writes: the
 * shipped example, a scheme built with two errors, a malformed file and a missing one. The local
 * Check() swaps the output streams for strings, so each run can be examined afterwards. Scheme
 * errors are looked for in the out text, the parse error in the err text.
 */
#include "CdsSchemeChecker.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

namespace {

struct CheckRun
{
    CdsSchemeChecker::Result result;
    QString out;
    QString err;
};

CheckRun Check(const QString& path)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const auto result = CdsSchemeChecker::Check(path, outStream, errStream);
    return {result, out, err};
}

} // namespace

TEST(AppSchemeChecker, ExitCodesForTheExampleABrokenSchemeAndAMalformedFile)
{
    const CheckRun example = Check(QStringLiteral(CDS_SOURCE_DIR "/examples/parent-child-play.cds.json"));
    EXPECT_EQ(example.result, CdsSchemeChecker::NoErrors) << example.out.toStdString();
    EXPECT_TRUE(example.out.isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Two sibling subjects with the same name and the same start code: two errors, one line each.
    CssCodingScheme scheme;
    const long group = scheme.GetSubjectGroupId(Css::ContinuousSampling);
    for (int i = 0; i < 2; ++i) {
        const long id = scheme.AddNewElement(Css::Subject, group);
        scheme.SetElementName(id, L"Twin");
        scheme.SetElementStartCode(id, L"t");
    }
    const QString broken = dir.filePath("broken.cds.json");
    ASSERT_EQ(CssSchemeFile::Save(scheme, broken.toStdWString()), "");
    const CheckRun errors = Check(broken);
    EXPECT_EQ(errors.result, CdsSchemeChecker::HasErrors);
    // Splitting drops the empty piece after a final newline, so each remaining entry is one
    // reported line. At least two are required, and a further line passes too if it starts with E.
    const QStringList lines = errors.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith('E')) << line.toStdString();
    }
    EXPECT_TRUE(errors.out.contains("Twin"));

    const QString malformed = dir.filePath("malformed.cds.json");
    QFile file(malformed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ \"format\": \"cds-coding-scheme\", \"version\": 1,\n  \"elements\": [ }");
    file.close();
    const CheckRun unreadable = Check(malformed);
    EXPECT_EQ(unreadable.result, CdsSchemeChecker::Unreadable);
    EXPECT_TRUE(unreadable.err.contains("line 2")) << unreadable.err.toStdString();

    EXPECT_EQ(Check(dir.filePath("missing.cds.json")).result, CdsSchemeChecker::Unreadable);
}
