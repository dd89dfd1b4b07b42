#include "core/playback/earlystream.h"
#include "core/playback/streamrequest.h"
#include "processes.h"
#include "testhttpserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

using State = EarlyStream::State;

namespace
{

QByteArray metadataBlock(const QByteArray &text)
{
    QByteArray padded = text;
    padded.append(QByteArray((16 - padded.size() % 16) % 16, '\0'));
    return char(padded.size() / 16) + padded;
}

// Everything the body gives until it ends, read on a thread of its own as
// mpv reads it; the servers of this thread answer meanwhile.
QByteArray readToTheEnd(std::shared_ptr<StreamSource> body)
{
    QByteArray all;
    std::atomic_bool done = false;
    std::thread reader([&all, &done, body] {
        char buffer[100];
        qint64 got = 0;
        while ((got = body->read(buffer, sizeof buffer)) > 0)
            all.append(buffer, qsizetype(got));
        done = true;
    });
    while (!done)
        QTest::qWait(10);
    reader.join();
    return all;
}

} // namespace

// The start-up stream's connection against servers on 127.0.0.1: the answer
// judged as the engine would, the body handed over without its metadata.
class TestEarlyStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onlyWhatTheEngineWouldOpenSoIsOpened_data();
    void onlyWhatTheEngineWouldOpenSoIsOpened();
    void serverSeesTheEnginesRequestOnce();
    void failuresGiveTheEnginesTexts_data();
    void failuresGiveTheEnginesTexts();
    void redirectsAreFollowedToTheStream();
    void endlessRedirectsAreHandedBack();
    void notAStreamIsHandedBack_data();
    void notAStreamIsHandedBack();
    void bodyIsTheSoundAndTitlesComeApart();
    void httpsStreamIsReadWithoutCheckingItsCertificate();
    void cancelledReaderStopsTheConnection();
    void goingAwayDoesNotWaitForTheServer();

private:
    TestHttpServer m_server;
};

void TestEarlyStream::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.addDyingStream(QStringLiteral("/live.mp3"), QByteArray(4000, 'S'), "audio/mpeg", 60000);
}

void TestEarlyStream::onlyWhatTheEngineWouldOpenSoIsOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("proxy");
    QTest::addColumn<bool>("opened");

    QTest::newRow("http") << " http://radio.example/live.mp3 " << QByteArray() << true;
    QTest::newRow("https") << "https://radio.example/live" << QByteArray() << true;
    QTest::newRow("mms") << "mms://radio.example/live" << QByteArray() << false;
    QTest::newRow("a file") << "/home/me/song.mp3" << QByteArray() << false;
    QTest::newRow("empty") << "" << QByteArray() << false;
    QTest::newRow("user name") << "http://me:secret@radio.example/live" << QByteArray() << false;
    QTest::newRow("ASX by its name") << "http://radio.example/live.asx" << QByteArray() << false;
    QTest::newRow("M3U by its name") << "http://radio.example/live.M3U" << QByteArray() << false;
    QTest::newRow("HLS by its name") << "http://tv.example/index.m3u8" << QByteArray() << false;
    QTest::newRow("PLS by its name") << "http://radio.example/listen.pls" << QByteArray() << false;
    QTest::newRow("through a proxy") << "http://radio.example/live.mp3" << QByteArray("http://proxy:3128") << false;
}

void TestEarlyStream::onlyWhatTheEngineWouldOpenSoIsOpened()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, proxy);
    QFETCH(bool, opened);
    if (!proxy.isEmpty())
        qputenv("http_proxy", proxy);
    const auto restore = qScopeGuard([] {
        qunsetenv("http_proxy");
    });
    QCOMPARE(EarlyStream::canOpen(address), opened);
}

void TestEarlyStream::serverSeesTheEnginesRequestOnce()
{
    const QString address = m_server.url(QStringLiteral("/live.mp3"));
    const int before = m_server.requestCount(QStringLiteral("/live.mp3"));
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(address);
    QVERIFY(stream);
    QCOMPARE(stream->address(), address);
    QTRY_COMPARE(stream->state(), State::Live);
    QCOMPARE(stream->contentType(), QByteArray("audio/mpeg"));
    QCOMPARE(m_server.requestCount(QStringLiteral("/live.mp3")), before + 1);
    QCOMPARE(m_server.lastRequest(QStringLiteral("/live.mp3")) + "\r\n\r\n", StreamRequest::compose(QUrl(address)));
}

void TestEarlyStream::failuresGiveTheEnginesTexts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("refused connection") << QString() << 0 << "Erreur : connexion refusée";
    QTest::newRow("missing stream") << "/missing.mp3" << 404 << "Erreur : flux introuvable (404)";
    QTest::newRow("forbidden") << "/private.mp3" << 403 << "Erreur : accès refusé (403)";
    QTest::newRow("server fault") << "/broken.mp3" << 500 << "Erreur : le serveur a répondu 500";
}

void TestEarlyStream::failuresGiveTheEnginesTexts()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, text);

    // Bound and not listening: the connection is refused.
    const TestProcesses::ReservedPort closed;
    QString address = QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(closed.port());
    if (!path.isEmpty()) {
        m_server.addStatus(path, status);
        address = m_server.url(path);
    }
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(address);
    QVERIFY(stream);
    QSignalSpy states(stream.get(), &EarlyStream::stateChanged);
    QTRY_COMPARE(stream->state(), State::Failed);
    QCOMPARE(stream->failure(), text);
    QTRY_COMPARE(states.count(), 1);
    QCOMPARE(states.first().first().value<State>(), State::Failed);
    if (!path.isEmpty())
        QCOMPARE(m_server.requestCount(path), 1);
    // Nothing to read.
    QCOMPARE(readToTheEnd(stream->body()), QByteArray());
}

void TestEarlyStream::redirectsAreFollowedToTheStream()
{
    m_server.addRedirect(QStringLiteral("/listen"), QStringLiteral("/relay"));
    m_server.addRedirect(QStringLiteral("/relay"), m_server.url(QStringLiteral("/live.mp3")), 307);
    const int before = m_server.requestCount(QStringLiteral("/live.mp3"));
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(m_server.url(QStringLiteral("/listen")));
    QTRY_COMPARE(stream->state(), State::Live);
    QCOMPARE(stream->finalUrl(), QUrl(m_server.url(QStringLiteral("/live.mp3"))));
    // The address given stays what it was: the player compares with it.
    QCOMPARE(stream->address(), m_server.url(QStringLiteral("/listen")));
    QCOMPARE(m_server.requestCount(QStringLiteral("/listen")), 1);
    QCOMPARE(m_server.requestCount(QStringLiteral("/relay")), 1);
    QCOMPARE(m_server.requestCount(QStringLiteral("/live.mp3")), before + 1);
    QCOMPARE(m_server.lastRequestHeader(QStringLiteral("/live.mp3"), "Icy-MetaData"), QByteArray("1"));
}

void TestEarlyStream::endlessRedirectsAreHandedBack()
{
    m_server.addRedirect(QStringLiteral("/loop"), QStringLiteral("/loop"));
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(m_server.url(QStringLiteral("/loop")));
    QTRY_COMPARE(stream->state(), State::HandedBack);
    QCOMPARE(m_server.requestCount(QStringLiteral("/loop")), StreamRequest::maximumRedirects + 1);
    QCOMPARE(stream->finalUrl(), QUrl(m_server.url(QStringLiteral("/loop"))));
}

void TestEarlyStream::notAStreamIsHandedBack_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("contentType");

    QTest::newRow("a file with a length") << "/song.mp3" << QByteArray("audio/mpeg");
    QTest::newRow("a playlist") << "/radio" << QByteArray("audio/x-mpegurl");
    QTest::newRow("a page") << "/page" << QByteArray("text/html");
}

void TestEarlyStream::notAStreamIsHandedBack()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, contentType);
    m_server.addData(path, QByteArray(3000, 'x'), contentType);
    m_server.addRedirect(path + QStringLiteral("-moved"), path);
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(m_server.url(path + QStringLiteral("-moved")));
    QTRY_COMPARE(stream->state(), State::HandedBack);
    // The engine opens where the redirect led.
    QCOMPARE(stream->finalUrl(), QUrl(m_server.url(path)));
    QCOMPARE(m_server.requestCount(path), 1);
    QCOMPARE(readToTheEnd(stream->body()), QByteArray());
}

void TestEarlyStream::bodyIsTheSoundAndTitlesComeApart()
{
    constexpr int interval = 1000;
    QByteArray sound;
    for (int i = 0; i < 3 * interval + 300; ++i)
        sound.append(char('a' + i % 26));
    const QByteArray body = sound.mid(0, interval) + metadataBlock("StreamTitle='Premier';")
        + sound.mid(interval, interval) + char(0) + sound.mid(2 * interval, interval)
        + metadataBlock("StreamTitle='Deuxi\xe8me';StreamUrl='';") + sound.mid(3 * interval);
    // The server ends the stream after sending it.
    m_server.addDyingStream(
        QStringLiteral("/titled.mp3"), body, "audio/mpeg", 300, -1, "icy-metaint: 1000\r\nicy-name: Essai\r\n");

    std::unique_ptr<EarlyStream> stream = EarlyStream::open(m_server.url(QStringLiteral("/titled.mp3")));
    QSignalSpy titles(stream.get(), &EarlyStream::titleChanged);
    QVERIFY(!stream->title());
    QTRY_COMPARE(stream->state(), State::Live);
    QCOMPARE(readToTheEnd(stream->body()), sound);
    QTRY_COMPARE(titles.count(), 2);
    QCOMPARE(titles.at(0).first().toByteArray(), QByteArray("Premier"));
    QCOMPARE(titles.at(1).first().toByteArray(), QByteArray("Deuxi\xe8me"));
    QCOMPARE(stream->title().value_or(QByteArray()), QByteArray("Deuxi\xe8me"));
}

void TestEarlyStream::httpsStreamIsReadWithoutCheckingItsCertificate()
{
    if (!QSslSocket::supportsSsl() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        QSKIP("no TLS here");
    // A certificate of its own, as many radio servers have: the engine does
    // not check it, and neither does the early connection.
    QTemporaryDir folder;
    const QString certificate = folder.filePath(QStringLiteral("cert.pem"));
    const QString key = folder.filePath(QStringLiteral("key.pem"));
    QString error;
    QVERIFY2(TestProcesses::run(QStringLiteral("openssl"),
                 { QStringLiteral("req"),
                     QStringLiteral("-x509"),
                     QStringLiteral("-newkey"),
                     QStringLiteral("rsa:2048"),
                     QStringLiteral("-nodes"),
                     QStringLiteral("-subj"),
                     QStringLiteral("/CN=127.0.0.1"),
                     QStringLiteral("-days"),
                     QStringLiteral("1"),
                     QStringLiteral("-keyout"),
                     key,
                     QStringLiteral("-out"),
                     certificate },
                 30000,
                 &error),
        qPrintable(error));
    QFile certificateFile(certificate);
    QFile keyFile(key);
    QVERIFY(certificateFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(&certificateFile));
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));

    QSslServer server;
    server.setSslConfiguration(configuration);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    const QByteArray sound(5000, 's');
    connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&request, &sound, socket] {
            request += socket->readAll();
            if (request.endsWith("\r\n\r\n")) {
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/aacp\r\n\r\n" + sound);
                socket->flush();
                QTimer::singleShot(200, socket, [socket] {
                    socket->disconnectFromHost();
                });
            }
        });
    });
    const QString address = QStringLiteral("https://127.0.0.1:%1/live.aac").arg(server.serverPort());
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(address);
    QTRY_COMPARE_WITH_TIMEOUT(stream->state(), State::Live, 10000);
    QCOMPARE(readToTheEnd(stream->body()), sound);
    QCOMPARE(request, StreamRequest::compose(QUrl(address)));
}

void TestEarlyStream::cancelledReaderStopsTheConnection()
{
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(m_server.url(QStringLiteral("/live.mp3")));
    QTRY_COMPARE(stream->state(), State::Live);
    const std::shared_ptr<StreamSource> body = stream->body();
    char buffer[10000];
    QVERIFY(body->read(buffer, sizeof buffer) > 0);
    // mpv's reader waits for more, and is called off, as mpv does on a stop.
    qint64 last = 0;
    std::thread reader([&body, &buffer, &last] {
        while ((last = body->read(buffer, sizeof buffer)) > 0) { }
    });
    body->cancel();
    reader.join();
    QCOMPARE(last, -1);
    QCOMPARE(body->read(buffer, sizeof buffer), -1);
}

void TestEarlyStream::goingAwayDoesNotWaitForTheServer()
{
    // A server that takes its time to answer, and one that never will.
    m_server.addLateData(QStringLiteral("/late.mp3"), "x", "audio/mpeg", 30000);
    std::unique_ptr<EarlyStream> stream = EarlyStream::open(m_server.url(QStringLiteral("/late.mp3")));
    QTRY_COMPARE(m_server.requestCount(QStringLiteral("/late.mp3")), 1);
    QElapsedTimer clock;
    clock.start();
    stream.reset();
    // Well within the network timeout the connection would otherwise wait out.
    QVERIFY2(clock.elapsed() < EarlyStream::Options().timeoutMs / 3, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestEarlyStream)
#include "tst_earlystream.moc"
