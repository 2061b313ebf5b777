#include "platform/ui/Aplicacion.h"
#include "platform/ui/CampoTexto.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/TraduccionesQt.h"
#include "platform/ui/Ventanas.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

TEST(Mensajes, RespuestasGuionadasYRegistro)
{
    ui::borraAvisos();
    ui::respondeEnOrden({ui::Respuesta::Si});
    EXPECT_TRUE(ui::pregunta("¿Borrar?", "BORRAR"));
    EXPECT_FALSE(ui::pregunta("¿Borrar?", "BORRAR")) << "the default answer of a deletion is No";
    ASSERT_EQ(ui::avisosMostrados().size(), 2u);
    EXPECT_EQ(ui::avisosMostrados()[1].defecto, ui::Respuesta::No);
    ui::borraPitidos();
    ui::pitido();
    EXPECT_EQ(ui::pitidos(), 1);
}

// A real box (no responder) with a long title and a short text: its frame
// shows the whole title, bold as the window manager writes it, beside the
// frame's icon and its three buttons (some 20 px each, with their gaps).
TEST(Mensajes, LaCajaEsTanAnchaComoSuTitulo)
{
    ui::borraAvisos();
    ui::instalaRespondedor(nullptr);
    const QString titulo = QStringLiteral("DEFINA ALGUN CONCURSO PARA PODER ABRIR SU LIBRO");
    int ancho = 0, necesita = 0;
    QTimer::singleShot(50, [&] {
        if (auto *caja = QApplication::activeModalWidget()) {
            QFont negrita = caja->font();
            negrita.setBold(true);
            ancho = caja->width();
            necesita = QFontMetrics(negrita).horizontalAdvance(titulo);
            if (auto *b = caja->findChild<QPushButton *>())
                b->click();
        }
    });
    ui::mensaje(QStringLiteral("No hay"), titulo);
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    ASSERT_GT(necesita, 0) << "no se mostró la caja";
    EXPECT_GE(ancho, necesita + 100);
}

TEST(Teclado, EnterYFlechasMuevenElFocoYElTabNo)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    QList<QWidget *> campos;
    for (int i = 0; i < 3; ++i) {
        auto *c = new ui::CampoTexto(&w);
        l->addWidget(c);
        campos << c;
    }
    ui::NavegacionCampos nav;
    nav.setCampos(campos);
    w.show();
    QApplication::setActiveWindow(&w);
    campos[0]->setFocus();
    QTest::keyClick(campos[0], Qt::Key_Return);
    EXPECT_TRUE(campos[1]->hasFocus());
    QTest::keyClick(campos[1], Qt::Key_Down);
    EXPECT_TRUE(campos[2]->hasFocus());
    QTest::keyClick(campos[2], Qt::Key_Up);
    EXPECT_TRUE(campos[1]->hasFocus());
    QTest::keyClick(campos[1], Qt::Key_Tab);
    EXPECT_TRUE(campos[1]->hasFocus());
}

TEST(CampoTexto, MayusculasColorYBloqueoDelRaton)
{
    QWidget w;
    auto *c = new ui::CampoTexto(&w);
    auto *otro = new ui::CampoTexto(&w);
    otro->move(0, 40);
    w.show();
    QApplication::setActiveWindow(&w);
    c->setFocus();
    QTest::keyClicks(c, QString::fromUtf8("ea4"));
    QKeyEvent enie(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ñ"));
    QApplication::sendEvent(c, &enie);
    EXPECT_EQ(c->text(), QString::fromUtf8("EA4Ñ"));
    EXPECT_EQ(c->palette().color(QPalette::Base), QColor(255, 255, 0));
    otro->setFocus();
    EXPECT_EQ(c->palette().color(QPalette::Base), QColor(255, 255, 255));
    c->setBloqueoRaton(true);
    QTest::mouseClick(c, Qt::LeftButton);
    EXPECT_TRUE(otro->hasFocus()) << "a locked box does not take the focus on a click";
    c->setFocus();
    EXPECT_TRUE(c->hasFocus()) << "programmatic focus still works";
}

TEST(Dialogo, F12AceptaEscCancela)
{
    ui::Dialogo d;
    d.show();
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(Reloj, FijoYAzarRepetible)
{
    ui::RelojFijo r(QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC), 2);
    ui::instalaReloj(&r);
    EXPECT_EQ(ui::reloj().ahoraUtc().time(), QTime(10, 0));
    EXPECT_EQ(ui::reloj().ahoraLocal().time(), QTime(8, 0));
    r.avanza(15);
    EXPECT_EQ(ui::reloj().ahoraUtc().time(), QTime(10, 0, 15));
    ui::RelojFijo otro(QDateTime(), 0);
    const int a = r.azar(100);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 100);
    ui::instalaReloj(nullptr);
}

// ---- the application's guard against database errors in event handlers

namespace {

class VentanaQueFalla : public QWidget {
public:
    int teclas = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        ++teclas;
        if (e->key() == Qt::Key_F5)
            throw db::Error(11, QStringLiteral("database disk image is malformed"));
        QWidget::keyPressEvent(e);
    }
};

} // namespace

TEST(Aplicacion, UnErrorDeBaseEnUnManejadorDaElMensajeYLaVentanaSigue)
{
    auto *app = dynamic_cast<ui::Aplicacion *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const int antes = app->erroresAtrapados();
    ui::borraAvisos();
    VentanaQueFalla w;
    w.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("ERROR"));
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.contains(QStringLiteral("malformed")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_EQ(w.teclas, 2);

    // A timer's handler is covered too.
    bool despues = false;
    QTimer::singleShot(0, &w, [] { throw db::Error(5, QStringLiteral("database is locked")); });
    QTimer::singleShot(1, &w, [&despues] { despues = true; });
    QTRY_VERIFY(despues);
    EXPECT_EQ(ui::avisosMostrados().size(), 2u);
    EXPECT_EQ(app->erroresAtrapados(), antes + 2);
}

// An operation that disables the window's buttons on its way and then fails:
// by a key or by a click, the buttons come back as the operator found them
// (those disabled before stay so), with one message.
TEST(Aplicacion, TrasUnFalloLosBotonesVuelvenComoEstaban)
{
    QWidget w;
    auto *opera = new QPushButton(QStringLiteral("Opera"), &w);
    auto *otro = new QPushButton(QStringLiteral("Otro"), &w);
    auto *apagado = new QPushButton(QStringLiteral("Apagado"), &w);
    auto *fila = new QHBoxLayout(&w);
    for (QPushButton *b : {opera, otro, apagado})
        fila->addWidget(b);
    apagado->setEnabled(false);
    QObject::connect(opera, &QPushButton::clicked, &w, [&] {
        for (QPushButton *b : {opera, otro, apagado})
            b->setEnabled(false);
        apagado->setEnabled(true);
        throw db::Error(5, QStringLiteral("La base de datos está bloqueada por otro programa: /datos/Libro.Mdb"));
    });
    w.show();
    const struct {
        const char *como;
        std::function<void()> pulsa;
    } formas[] = {
        {"clic", [&] { QTest::mouseClick(opera, Qt::LeftButton); }},
        {"tecla", [&] {
             opera->setFocus();
             QTest::keyClick(opera, Qt::Key_Space);
         }},
    };
    for (const auto &f : formas) {
        SCOPED_TRACE(f.como);
        ui::borraAvisos();
        f.pulsa();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_TRUE(ui::avisosMostrados()[0].texto.contains(QStringLiteral("/datos/Libro.Mdb")));
        EXPECT_TRUE(opera->isEnabled());
        EXPECT_TRUE(otro->isEnabled());
        EXPECT_FALSE(apagado->isEnabled());
    }
}

// Qt's standard buttons and dialogs speak Spanish once the catalogues are in.
TEST(TraduccionesQt, BotonesYDialogosDeQtEnEspanol)
{
    ASSERT_TRUE(ui::cargaTraduccionesQt(*QCoreApplication::instance()));
    QDialogButtonBox botones(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    // What Qt's catalogues lack, the program supplies.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Carpeta"));
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages"), QStringLiteral("Páginas"));
}

// Started as Kz40 starts, Qt's file chooser shows a folder as "Carpeta", and
// dates, months and sizes the Spanish way, whatever the user's locale; the
// programs started from it still get the user's locale.
TEST(TraduccionesQt, ElSelectorDeFicherosEnEspanolConCualquierLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Sub")));
    QFile f(dir.filePath(QStringLiteral("dato.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1536, 'x'));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 12, 16), QTime(10, 5)), QFileDevice::FileModificationTime));
    f.close();

    for (const char *locale : {"en_US.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(locale));
        env.insert(QStringLiteral("LANG"), QLatin1String(locale));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KZ40_IDIOMA_QT), {dir.path()});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        bool carpeta = false, fichero = false;
        for (const QString &l : lineas) {
            carpeta = carpeta || l.startsWith(QLatin1String("Sub||Carpeta|"));
            fichero = fichero || (l.startsWith(QLatin1String("dato.txt|1,50 KiB|")) &&
                                  l.endsWith(QLatin1String("|16/12/24 10:05")));
        }
        EXPECT_TRUE(carpeta && fichero) << lineas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lineas.contains(QStringLiteral("mes|16 diciembre 2024")));
        EXPECT_TRUE(lineas.contains(QStringLiteral("LC_ALL|") + QLatin1String(locale)));
    }
}

// A window that follows its modal windows hears when one of ours that held it
// closes, once per close and after its first showing; a message box or a
// toolkit dialog that held it says nothing, nor does a window that did not
// ask.
TEST(Activacion, LaVueltaDeUnaModalPropiaSeOyeYLaDeUnaCajaNo)
{
    for (const bool sigue : {true, false}) {
        QWidget ventana;
        ui::Activacion activacion(&ventana);
        if (sigue)
            activacion.sigueModales();
        int primeras = 0, vueltas = 0;
        QObject::connect(&activacion, &ui::Activacion::activacion, [&](bool primera) { primeras += primera; });
        QObject::connect(&activacion, &ui::Activacion::vueltaDeModal, [&] { ++vueltas; });
        ventana.show();
        ASSERT_EQ(primeras, 1);
        const auto modal = [&](QDialog *d) {
            QTimer::singleShot(0, d, [d] { d->done(0); });
            d->exec();
        };
        QDialog propia(&ventana);
        modal(&propia);
        EXPECT_EQ(vueltas, sigue ? 1 : 0);
        modal(&propia);
        EXPECT_EQ(vueltas, sigue ? 2 : 0);
        QMessageBox caja(QMessageBox::Information, QStringLiteral("T"), QStringLiteral("texto"), QMessageBox::Ok, &ventana);
        modal(&caja);
        QFileDialog fichero(&ventana);
        fichero.setOption(QFileDialog::DontUseNativeDialog);
        modal(&fichero);
        EXPECT_EQ(vueltas, sigue ? 2 : 0);
        EXPECT_EQ(primeras, 1);
    }
}
