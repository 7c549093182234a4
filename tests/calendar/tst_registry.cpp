// The class registry and the Shamsi library as a server: registration entries, creation by
// class identifier, failures to create, the unload answer, late-bound calls, version texts.
#include "calendar/ClassShamsi.h"
#include "common/Shamsi.h"
#include "platform/MessageService.h"
#include "platform/registry/Registry.h"
#include "support/FifoWatchdog.h"

#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Path of the built server library, fixed at build time; every test that registers the real server
// registers this file.
const QString builtLibrary = QStringLiteral(VELMORA_SHAMSI_LIBRARY);

// Finds the unload entry point through the registry entry for the class and calls it. It gives
// EntryPointNotFound when the lookup yields no symbol. As the tests use it, Ok means no objects
// and no locks are outstanding, and False means something still holds the library.
com::Result canUnloadNow()
{
    auto fn = reinterpret_cast<com::CanUnloadNowFn>(
        registry::symbol(ravendix::clsidClassShamsi, com::CanUnloadNowName));
    return fn ? fn() : com::EntryPointNotFound;
}

// Gives an empty string when the file cannot be opened, so a contains() check on a missing file
// fails and a !contains() check passes.
QString readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// An entry for the class that names `library`, written without loading it.
com::Result registerClassIn(const QString &library)
{
    // Only the identifiers, names and library path are filled in; the threading model, type
    // library and interface fields stay at their defaults, unlike what registerLibrary writes.
    registry::ServerEntry e;
    e.clsid = ravendix::clsidClassShamsi;
    e.className = QStringLiteral("ClassShamsi");
    e.progId = QStringLiteral("Ravendix.ClassShamsi");
    e.library = library;
    return registry::registerServer(e);
}

// Creates through the registry with the class's own interface. It returns null on any failure, and
// otherwise one reference that the caller must Release.
_ClassShamsi *createDirect()
{
    void *p = nullptr;
    if (com::failed(registry::createInstance(ravendix::clsidClassShamsi, ravendix::iidClassShamsi, &p)))
        return nullptr;
    return static_cast<_ClassShamsi *>(p);
}

} // namespace

// QtTest runs the slots in declaration order, and they share process state: the registry location,
// and the object that cshamsi keeps once it is first used. So unloadAnswerFollowsObjectsAndLocks
// must come before cshamsiCreatedOnFirstUse.
class TestRegistry : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts the registry files made so far; fifoInTheLibrarysPlace also uses it to give each data
    // row its own folder.
    int m_files = 0;

    // A registry file of this test's own, empty.
    QString freshRegistry()
    {
        // The pre-increment makes the first file classes1.ini, and each call gives a new name, so
        // no test sees entries left by an earlier one.
        const QString file = m_dir.filePath(QStringLiteral("classes%1.ini").arg(++m_files));
        registry::setLocation(file);
        return file;
    }

private slots:
    // Registers the real library into a fresh file so the first slots can create objects without
    // registering first.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        freshRegistry();
        QCOMPARE(registry::registerLibrary(builtLibrary), com::Ok);
    }
    // Each test runs between msg::script::begin and end, so shown() in classCannotBeCreated sees
    // only that test's messages.
    void init() { msg::script::begin(); }
    void cleanup() { msg::script::end(); }

    // Runs before anything in this process keeps an object.
    void unloadAnswerFollowsObjectsAndLocks()
    {
        // Ok here depends on no earlier slot having created an object.
        QCOMPARE(canUnloadNow(), com::Ok);
        {
            // Constructing the wrapper creates nothing; the server object is made on the first
            // method call, as the next two checks show.
            shamsi::Object object;
            QCOMPARE(canUnloadNow(), com::Ok); // nothing created before the first call
            QVERIFY(object.Shamsi().has_value());
            QCOMPARE(canUnloadNow(), com::False);
        }
        // Destroying the wrapper released its object, so the answer returns to Ok.
        QCOMPARE(canUnloadNow(), com::Ok);

        // Two references to one object: the one from creation and one from QueryInterface.
        // Releasing either one alone must keep the answer at False.
        _ClassShamsi *a = createDirect();
        QVERIFY(a);
        void *again = nullptr;
        QCOMPARE(a->QueryInterface(com::iidUnknown, &again), com::Ok);
        a->Release();
        QCOMPARE(canUnloadNow(), com::False); // one reference left
        static_cast<com::Unknown *>(again)->Release();
        QCOMPARE(canUnloadNow(), com::Ok);

        void *f = nullptr;
        QCOMPARE(registry::getClassObject(ravendix::clsidClassShamsi, com::iidClassFactory, &f), com::Ok);
        auto *factory = static_cast<com::ClassFactory *>(f);
        QCOMPARE(factory->LockServer(true), com::Ok);
        QCOMPARE(canUnloadNow(), com::False);
        QCOMPARE(factory->LockServer(false), com::Ok);
        QCOMPARE(canUnloadNow(), com::Ok);
        factory->Release();
    }

    void cshamsiCreatedOnFirstUse()
    {
        QCOMPARE(canUnloadNow(), com::Ok);
        QVERIFY(shamsi::isValid(QStringLiteral("1391/07/15")));
        QCOMPARE(canUnloadNow(), com::False); // cshamsi keeps its object for the run
        QVERIFY(!shamsi::today().isEmpty());
    }

    // Checks that registration writes a full entry and that unregistering removes exactly that
    // entry, leaving other servers' entries in place.
    void registerWritesAndUnregisterRemovesTheEntry()
    {
        const QString file = freshRegistry();
        // Another server's entry, which must survive ours coming and going.
        registry::ServerEntry other;
        // Parsing a fixed valid string, so the optional is dereferenced directly.
        other.clsid = *com::Guid::fromString(QStringLiteral("{0B8E1C55-7F0A-4C1E-9B3D-2A5D6E7F8091}"));
        other.className = QStringLiteral("Other");
        other.progId = QStringLiteral("Elsewhere.Other");
        other.library = QStringLiteral("/nowhere/libother.so");
        other.typeLib = *com::Guid::fromString(QStringLiteral("{1C9F2D66-801B-4D2F-AC4E-3B6E7F8091A2}"));
        other.interfaceId = *com::Guid::fromString(QStringLiteral("{2DA03E77-912C-4E30-BD5F-4C7F8091A2B3}"));
        QCOMPARE(registry::registerServer(other), com::Ok);

        // registerLibrary takes the entry's contents from the library itself, including the
        // threading model, type library, interface and names checked below.
        QCOMPARE(registry::registerLibrary(builtLibrary), com::Ok);
        const auto entry = registry::findClass(ravendix::clsidClassShamsi);
        QVERIFY(entry);
        QCOMPARE(entry->className, QStringLiteral("ClassShamsi"));
        QCOMPARE(entry->progId, QStringLiteral("Ravendix.ClassShamsi"));
        // The stored path is canonical, so it is compared against canonicalFilePath rather than
        // the path as given.
        QCOMPARE(entry->library, QFileInfo(builtLibrary).canonicalFilePath());
        QCOMPARE(entry->threadingModel, QStringLiteral("Apartment"));
        QCOMPARE(entry->typeLib.toString(), ravendix::libid.toString());
        QCOMPARE(entry->typeLibName, QStringLiteral("Ravendix"));
        QCOMPARE(entry->typeLibVersion, QStringLiteral("1.0"));
        QCOMPARE(entry->interfaceId.toString(), ravendix::iidClassShamsi.toString());
        QCOMPARE(entry->interfaceName, QStringLiteral("_ClassShamsi"));
        QCOMPARE(registry::classIdFromProgId(QStringLiteral("Ravendix.ClassShamsi"))->toString(),
                 ravendix::clsidClassShamsi.toString());
        // The identifiers must appear in the written file as text, not only in the registry's
        // in-memory answers.
        const QString written = readAll(file);
        for (const com::Guid &id : {ravendix::clsidClassShamsi, ravendix::libid, ravendix::iidClassShamsi})
            QVERIFY2(written.contains(id.toString()), qPrintable(written));
        QVERIFY(shamsi::classWorks());

        // After unregistering, no trace of the class, type library, interface or the Ravendix name
        // is left in the file.
        QCOMPARE(registry::unregisterLibrary(builtLibrary), com::Ok);
        QVERIFY(!registry::findClass(ravendix::clsidClassShamsi));
        QVERIFY(!registry::classIdFromProgId(QStringLiteral("Ravendix.ClassShamsi")));
        const QString left = readAll(file);
        for (const com::Guid &id : {ravendix::clsidClassShamsi, ravendix::libid, ravendix::iidClassShamsi})
            QVERIFY2(!left.contains(id.toString()), qPrintable(left));
        QVERIFY(!left.contains(QStringLiteral("Ravendix")));
        QVERIFY(!shamsi::classWorks());
        QVERIFY(registry::findClass(other.clsid));
        QCOMPARE(registry::classIdFromProgId(other.progId)->toString(), other.clsid.toString());
        // Unregistering a library with no entry still succeeds.
        QCOMPARE(registry::unregisterLibrary(builtLibrary), com::Ok); // again: nothing to remove
    }

    // A registry that cannot be written: registering reports the failure, never success.
    void registrationThatCannotBeWritten()
    {
        // A regular file is made and then used as if it were a folder, so the registry file
        // beneath it can never be created.
        QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        registry::setLocation(blocker.fileName() + QStringLiteral("/classes.ini"));
        // The write failure is returned, and nothing is left behind that findClass could see.
        QCOMPARE(registry::registerLibrary(builtLibrary), com::RegistryWriteFailed);
        QVERIFY(!registry::findClass(ravendix::clsidClassShamsi));
        QVERIFY(!shamsi::registerBesideProgram(QFileInfo(builtLibrary).absolutePath()));
    }

    // A FIFO in the store's place: each reader of the store takes it for an empty store at
    // once (the start runs both before the login window), and a registration replaces it with
    // the file.
    void fifoInTheStoresPlace_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("the program's") << "program";
        QTest::newRow("the library's register entry point") << "library";
        QTest::newRow("both, at the start") << "start";
    }
    void fifoInTheStoresPlace()
    {
        // Each row gets a fresh registry path on which the watchdog places a FIFO instead of a
        // file.
        QFETCH(QString, reader);
        const QString file = freshRegistry();
        testsupport::FifoWatchdog fifo(file);
        QVERIFY(fifo.made());
        if (reader == QLatin1String("program"))
            QVERIFY(!registry::findClass(ravendix::clsidClassShamsi));
        else if (reader == QLatin1String("library"))
            QCOMPARE(registry::registerLibrary(builtLibrary), com::Ok);
        else
            QVERIFY(shamsi::registerBesideProgram(QFileInfo(builtLibrary).absolutePath()));
        // neverNeeded is checked after this second read, so both the row's reader and classWorks
        // must read the FIFO without waiting on it.
        const bool works = shamsi::classWorks(); // reads the store again, still watched
        QVERIFY(fifo.neverNeeded());
        // The library and start rows register, so they must end with a working class; the program
        // row only reads.
        const bool registered = reader != QLatin1String("program");
        QCOMPARE(works, registered);
        // Registering writes a regular file over the FIFO, while a mere read leaves the FIFO where
        // it was.
        QCOMPARE(QFileInfo(file).isFile(), registered); // the program's reader leaves the FIFO be
    }

    // A FIFO where the entry names the library: no working entry, at once, whether or not
    // something holds the FIFO open; the start then registers the library beside the program.
    void fifoInTheLibrarysPlace_data()
    {
        QTest::addColumn<bool>("heldOpen");
        QTest::newRow("nobody at the other end") << false;
        QTest::newRow("held open at both ends") << true;
    }
    void fifoInTheLibrarysPlace()
    {
        QFETCH(bool, heldOpen);
        freshRegistry();
        // The folder name carries m_files, so the two rows do not collide on the same FIFO path.
        const QString library = m_dir.filePath(QStringLiteral("fifo%1/libshamsi.so").arg(m_files));
        QVERIFY(QDir().mkpath(QFileInfo(library).absolutePath()));
        testsupport::FifoWatchdog fifo(library, heldOpen);
        QVERIFY(fifo.made());
        // registerClassIn writes the entry without loading the library, so a FIFO can stand where
        // the library should be.
        QCOMPARE(registerClassIn(library), com::Ok);

        void *p = nullptr;
        // Loading from a FIFO is reported as ModuleNotFound in both rows, whether or not the other
        // end is held open.
        QCOMPARE(int(registry::createInstance(ravendix::clsidClassShamsi, ravendix::iidClassShamsi, &p)),
                 int(com::ModuleNotFound));
        QVERIFY(!shamsi::classWorks());
        // The stale entry is replaced by one naming the built library found in the given folder.
        QVERIFY(shamsi::registerBesideProgram(QFileInfo(builtLibrary).absolutePath()));
        QVERIFY(fifo.neverNeeded());
        QCOMPARE(registry::findClass(ravendix::clsidClassShamsi)->library, builtLibrary);
    }

    // Runs the separate registration tool with the registry location variable pointing at this
    // test's file, so the tool and the test share one store.
    void registrationTool()
    {
        const QString file = freshRegistry();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(registry::LocationVariable), file);
        auto run = [&](const QStringList &args) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(VELMORA_REGISTER_TOOL), args);
            // A run that takes longer than 30 seconds or does not exit normally gives -1, which
            // matches none of the expected codes.
            if (!p.waitForFinished(30000))
                return -1;
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        // The tool's exit codes as used here: 0 for success, with -u to unregister; 1 for a
        // library that does not exist; 2 when no argument is given.
        QCOMPARE(run({builtLibrary}), 0);
        QVERIFY(registry::findClass(ravendix::clsidClassShamsi));
        QCOMPARE(run({QStringLiteral("-u"), builtLibrary}), 0);
        QVERIFY(!registry::findClass(ravendix::clsidClassShamsi));
        QCOMPARE(run({m_dir.filePath(QStringLiteral("missing.so"))}), 1);
        QCOMPARE(run({}), 2);
    }

    // A class that cannot be created is a failed call, never a crash.
    void classCannotBeCreated_data()
    {
        QTest::addColumn<QString>("library"); // "" = no entry at all
        QTest::addColumn<int>("status");
        QTest::newRow("not registered") << QString() << int(com::ClassNotRegistered);
        QTest::newRow("library missing") << "missing/libshamsi.so" << int(com::ModuleNotFound);
        QTest::newRow("not a library") << "garbage.so" << int(com::ModuleNotFound);
        // A real shared library that lacks the class entry point; the row is added only if that
        // file exists on this system.
        const QString qtCore = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
        if (QFileInfo::exists(qtCore))
            QTest::newRow("library without the entry point") << qtCore << int(com::EntryPointNotFound);
    }
    void classCannotBeCreated()
    {
        QFETCH(QString, library);
        QFETCH(int, status);
        freshRegistry();
        // An empty library value means no entry is written at all, which gives ClassNotRegistered.
        if (!library.isEmpty()) {
            QString path = library;
            // Relative rows resolve into the temporary folder. garbage.so is written each time, so
            // it exists for the "not a library" row, while missing/libshamsi.so never does. The
            // QFile closes at the end of this block, before the entry is used.
            if (QFileInfo(library).isRelative()) {
                path = m_dir.filePath(library);
                QFile garbage(m_dir.filePath(QStringLiteral("garbage.so")));
                QVERIFY(garbage.open(QIODevice::WriteOnly));
                garbage.write("this is not a shared library\n");
            }
            QCOMPARE(registerClassIn(path), com::Ok);
        }
        // Starting from a non-null value shows that a failed creation clears the out pointer.
        void *p = reinterpret_cast<void *>(1);
        QCOMPARE(int(registry::createInstance(ravendix::clsidClassShamsi, ravendix::iidClassShamsi, &p)), status);
        QCOMPARE(p, nullptr);

        // Each wrapper method returns nullopt when the class cannot be created, and nothing is
        // shown to the user.
        shamsi::Object object;
        QString date = QStringLiteral(" 1391/07/15 ");
        int16_t year = 1391;
        QCOMPARE(object.IsShamsi(date), std::nullopt);
        // The date is passed in but never reached, so it keeps its spaces; on success, trimming
        // happens in place.
        QCOMPARE(date, QStringLiteral(" 1391/07/15 ")); // not reached, not trimmed
        QCOMPARE(object.Shamsi(), std::nullopt);
        QCOMPARE(object.ShamsiDiff(date, date), std::nullopt);
        QCOMPARE(object.IsKabisehYear(year), std::nullopt);
        QCOMPARE(object.ShamsiWeekDayName(), std::nullopt);
        QVERIFY(msg::script::shown().isEmpty());
        QVERIFY(!shamsi::classWorks());
        // With no argument, the test program's own folder is searched, and it holds no library.
        QVERIFY(!shamsi::registerBesideProgram()); // no library beside the test program
    }

    // An object made while the class was missing is made once the class is there.
    void objectCreatedOnceTheClassIsRegistered()
    {
        // The wrapper tries creation again on each call, so a class registered later is picked up
        // by the same object.
        freshRegistry();
        shamsi::Object object;
        QCOMPARE(object.Shamsi(), std::nullopt);
        QCOMPARE(registry::registerLibrary(builtLibrary), com::Ok);
        QVERIFY(object.Shamsi().has_value());
        // A working entry is left as it is, and the call reports success.
        QVERIFY(shamsi::registerBesideProgram()); // a working entry is kept as it is
    }

    void registerBesideProgramWhenNoWorkingEntry()
    {
        freshRegistry();
        // The entry names a library path that does not exist; the ProgId and the other fields are
        // left empty.
        registry::ServerEntry stale; // left behind by a program folder that was moved
        stale.clsid = ravendix::clsidClassShamsi;
        stale.library = m_dir.filePath(QStringLiteral("moved/libshamsi.so"));
        QCOMPARE(registry::registerServer(stale), com::Ok);
        QVERIFY(!shamsi::classWorks());

        // A folder without the library does not replace the stale entry.
        QVERIFY(!shamsi::registerBesideProgram(m_dir.path())); // no library in that folder
        QVERIFY(shamsi::registerBesideProgram(QFileInfo(builtLibrary).absolutePath()));
        QCOMPARE(registry::findClass(ravendix::clsidClassShamsi)->library,
                 QFileInfo(builtLibrary).canonicalFilePath());
        QVERIFY(shamsi::classWorks());
    }

    // The real library is registered under an identifier that is not its class, and it refuses to
    // create it with ClassNotAvailable.
    void libraryServesOnlyItsClass()
    {
        freshRegistry();
        registry::ServerEntry e;
        e.clsid = *com::Guid::fromString(QStringLiteral("{3EB14F88-A23D-4F41-8E60-5D8091A2B3C4}"));
        e.library = builtLibrary;
        QCOMPARE(registry::registerServer(e), com::Ok);
        void *p = nullptr;
        QCOMPARE(registry::createInstance(e.clsid, ravendix::iidClassShamsi, &p), com::ClassNotAvailable);
        QCOMPARE(p, nullptr);
    }

    void interfacesOfTheObject()
    {
        freshRegistry();
        QCOMPARE(registry::registerLibrary(builtLibrary), com::Ok);
        void *p = nullptr;
        // The object itself does not hand out the factory interface.
        QCOMPARE(registry::createInstance(ravendix::clsidClassShamsi, com::iidClassFactory, &p), com::NoInterface);
        QCOMPARE(p, nullptr);
        QCOMPARE(registry::createInstance(ravendix::clsidClassShamsi, com::iidDispatch, &p), com::Ok);
        auto *dispatch = static_cast<com::Dispatch *>(p);
        void *same = nullptr;
        // The dispatch and class interfaces are the same pointer, and each gives its own reference
        // that must be released.
        QCOMPARE(dispatch->QueryInterface(ravendix::iidClassShamsi, &same), com::Ok);
        QCOMPARE(same, p);
        static_cast<_ClassShamsi *>(same)->Release();
        dispatch->Release();
        // False only because of the object cshamsi has kept since cshamsiCreatedOnFirstUse.
        QCOMPARE(canUnloadNow(), com::False); // only cshamsi's object is left
    }

    void lateBoundCalls()
    {
        freshRegistry();
        QCOMPARE(registry::registerLibrary(builtLibrary), com::Ok);
        _ClassShamsi *o = createDirect();
        QVERIFY(o);

        const QString names[] = {QStringLiteral("Shamsi"), QStringLiteral("IsShamsi"),
                                 QStringLiteral("ShamsiDiff"), QStringLiteral("MiladiMonthName"),
                                 QStringLiteral("NoSuchMethod")};
        int32_t ids[5] = {};
        // An unknown name makes the whole call return UnknownName, yet the known names still get
        // their ids and the unknown one gets -1.
        QCOMPARE(o->GetIDsOfNames(names, 5, ids), com::UnknownName);
        QCOMPARE(ids[0], 1);
        QCOMPARE(ids[1], 10);
        QCOMPARE(ids[2], 16);
        QCOMPARE(ids[3], 18);
        QCOMPARE(ids[4], -1);

        // ShamsiDiff trims both arguments in place. From 1391/01/01 to 1392/01/01 is 366 days,
        // because 1391 is a leap year whose month 12 has 30 days.
        QVariantList args{QStringLiteral(" 1392/01/01 "), QStringLiteral("1391/01/01 ")};
        QVariant result;
        QCOMPARE(o->Invoke(ravendix::DispShamsiDiff, &args, &result), com::Ok);
        QCOMPARE(result.toInt(), 366);
        QCOMPARE(args, (QVariantList{QStringLiteral("1392/01/01"), QStringLiteral("1391/01/01")}));

        // A date in the wrong form is not an error: the call succeeds and the result is false.
        args = {QStringLiteral("____/__/__")};
        QCOMPARE(o->Invoke(ravendix::DispIsShamsi, &args, &result), com::Ok);
        QCOMPARE(result, QVariant(false));

        // This argument gives Overflow rather than a result.
        args = {-31438};
        QCOMPARE(o->Invoke(ravendix::DispIsKabisehYear, &args, &result), com::Overflow);
        // 1403 is a leap year, so the result is true.
        args = {1403};
        QCOMPARE(o->Invoke(ravendix::DispIsKabisehYear, &args, &result), com::Ok);
        QCOMPARE(result, QVariant(true));
        // With no argument, the known id gives BadArgumentCount; an id outside the class gives
        // UnknownDispatchId.
        args = {};
        QCOMPARE(o->Invoke(ravendix::DispIsKabisehYear, &args, &result), com::BadArgumentCount);
        QCOMPARE(o->Invoke(99, &args, &result), com::UnknownDispatchId);
        o->Release();
    }

    void versionTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A key that is present returns non-null text, OLESelfRegister included; an absent key
        // such as CompanyName returns null.
        QTest::newRow("FileVersion") << "FileVersion" << "1.01.0004";
        QTest::newRow("ProductVersion") << "ProductVersion" << "1.01.0004";
        QTest::newRow("FileDescription") << "FileDescription" << "Hijri Shamsi Calendar Functions";
        QTest::newRow("InternalName") << "InternalName" << "Shamsi";
        QTest::newRow("OriginalFilename") << "OriginalFilename" << "Shamsi.dll";
        QTest::newRow("OLESelfRegister") << "OLESelfRegister" << "";
    }
    void versionTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        freshRegistry();
        QCOMPARE(registry::registerLibrary(builtLibrary), com::Ok);
        // The symbol is found through the class's registry entry, which is why the library is
        // registered just before.
        auto info = reinterpret_cast<ShamsiVersionInfoFn>(
            registry::symbol(ravendix::clsidClassShamsi, ShamsiVersionInfoName));
        QVERIFY(info);
        // The temporary Latin-1 buffer lives until the end of this statement, which is long enough
        // for the call.
        const char *text = info(key.toLatin1().constData());
        QVERIFY(text);
        QCOMPARE(QString::fromLatin1(text), value);
        QCOMPARE(info("CompanyName"), nullptr);
    }
};

// Creates the application object, then runs the slots in declaration order, with initTestCase
// first.
QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
