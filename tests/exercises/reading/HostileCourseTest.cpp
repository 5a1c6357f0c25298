// Recording lessons of courses that ship links where the player writes: the
// file outside stays as it was, nothing is created outside, no key is copied
// in, and the player shows its message and goes on.
#include "exercises/reading/RecordingLessonFixture.h"
#include "platform/desktop/HandlerGuard.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace lectern;
using lectern::test::RecordingLessonFixture;
using lectern::test::TempDir;

namespace {

// Every entry below a folder, with its content; links by their targets.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString entry = info.filePath();
        if (info.isSymLink()) {
            entry += " -> " + info.symLinkTarget();
        } else if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                entry += " = " + QString::fromLatin1(file.readAll().toBase64());
        }
        entries << entry;
    }
    entries.sort();
    return entries;
}

bool anyFileHolds(const QString& folder, const QByteArray& bytes) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!QFileInfo(file).isSymLink() && file.open(QIODevice::ReadOnly) &&
            file.readAll().contains(bytes))
            return true;
    }
    return false;
}

const QString notThroughLinks =
    QStringLiteral(": it is a link; Lectern does not write through links.");

}  // namespace

TEST(HostileCourse, LinksWhereThePlayerWritesAreNeverFollowed) {
    const struct {
        const char* what;
        // Plants the links; gets the course folder and the outside folder.
        std::function<void(const QString& course, const QString& outside)> plant;
        QString tempWav;     // the temporary recording chosen
        QStringList errors;  // the boxes, with %1 for the course folder
    } cases[] = {
        {"user marks linked to a file outside",
         [](const QString& course, const QString& outside) {
             QFile::link(outside + "/bashrc", course + "/data/umarks.txt");
         },
         "temp1.wav",
         {"Cannot create file %1/data/umarks.txt" + notThroughLinks}},
        {"user marks as a dangling link",
         [](const QString& course, const QString& outside) {
             QFile::link(outside + "/created", course + "/data/umarks.txt");
         },
         "temp1.wav",
         {"Cannot create file %1/data/umarks.txt" + notThroughLinks}},
        {"temporary recordings as links, dangling or not",
         [](const QString& course, const QString& outside) {
             QFile::link(outside + "/bash_aliases", course + "/data/temp1.wav");
             QFile::link(outside + "/bashrc", course + "/data/TEMP2.WAV");
         },
         "temp3.wav",
         {}},
        {"the blank recording linked to a key",
         [](const QString& course, const QString& outside) {
             QFile::remove(course + "/data/empty.wav");
             QFile::link(outside + "/id_rsa", course + "/data/empty.wav");
         },
         "temp1.wav",
         {"Cannot open file %1/data/empty.wav: it is a link that leads outside the course "
          "folder."}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TempDir outside;
        outside.write("bashrc", "alias ls=ls\n");
        outside.write("id_rsa", "-----BEGIN PRIVATE KEY-----");
        RecordingLessonFixture f("3");
        const QString app = f.folder.path();
        test.plant(app, outside.path());
        const QStringList outsideBefore = snapshot(outside.path());

        // Each action as the learner makes it: an error goes to the box.
        const platform::HandlerGuard guard(f.test.dialogs);
        guard.run([&] { f.launch(); });
        exercises::TViewTxtFrm& w = f.reading();
        EXPECT_EQ(f.main().TempWavName(), app + "\\data\\" + test.tempWav);
        if (w.isVisible()) {
            guard.run([&] { w.m11Click(); });
            f.run(1000);
            guard.run([&] { w.m33Click(); });
            guard.run([&] { w.m55Click(); });
        }
        QStringList errors;
        for (const QString& error : test.errors)
            errors << error.arg(app);
        EXPECT_EQ(f.test.dialogs.errors(), errors);
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        EXPECT_FALSE(anyFileHolds(app, "PRIVATE KEY")) << "no key copied in";

        // The player goes on: the main window still runs the lesson.
        EXPECT_TRUE(f.main().isVisible());
        f.test.dialogs.clear();
        guard.run([&] { f.relaunch(); });
        EXPECT_EQ(f.test.dialogs.errors().isEmpty(), w.isVisible());
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
    }
}
