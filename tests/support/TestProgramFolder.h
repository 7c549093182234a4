// A temporary program folder with freshly delivered data.mdb and l.mdb and the report files,
// for one test.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TestProgramFolder {
public:
    // Makes the folder, delivers both databases and the report files into it and points the program at it
    // (platform::setProgramFolder). Message boxes are scripted while it lives.
    TestProgramFolder();
    // The program folder is a folder of this name inside the temporary one (any characters).
    explicit TestProgramFolder(const QString &folderName);
    ~TestProgramFolder(); // points the program back at its own folder, ends the scripting

    QString path() const;
    QString file(const QString &name) const; // path() + "/" + name

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace testsupport
