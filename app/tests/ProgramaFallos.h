#pragma once
// The fixture of the failure tests: the program composed on a data folder
// from the templates, another program that holds a database locked for
// writing (a real second process), and the check that an operation run with
// the lock held is told once and changes nothing, and run again once the lock
// is gone does its work through the same buttons.

#include "app/tests/ProgramaCompuesto.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "geo/FPaises.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "ownstation/CopiaSeg.h"
#include "ownstation/CopiaSeguridad.h"
#include "ownstation/RepRnum.h"
#include "qso/CuadriculaQsos.h"
#include "shell/EstacionBase.h"
#include "shell/FKz40Rxx.h"
#include "shell/OpcionesMenu.h"
#include "shell/Sesion.h"
#include "stations/FEstaciones.h"

#include "platform/db/Database.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace compuesto {

inline const QDateTime kAhoraFallos(QDate(2024, 5, 11), QTime(12, 0), Qt::UTC);

// Another program holding the write lock of a database file until released;
// `exclusivo`: the lock that keeps readers out as well.
class OtroPrograma {
public:
    explicit OtroPrograma(const QString &fichero, bool exclusivo = false)
    {
        QStringList args{fichero};
        if (exclusivo)
            args << QStringLiteral("exclusivo");
        proceso_.start(QStringLiteral(KZ40_BLOQUEO_BASE), args);
        listo_ = proceso_.waitForReadyRead(20000) && proceso_.readLine().trimmed() == "listo";
    }
    ~OtroPrograma() { suelta(); }
    bool listo() const { return listo_; }
    void suelta()
    {
        if (proceso_.state() == QProcess::NotRunning)
            return;
        proceso_.write("\n");
        proceso_.closeWriteChannel();
        proceso_.waitForFinished(20000);
    }

private:
    QProcess proceso_;
    bool listo_ = false;
};

// A medium of fixed room for the backups.
class SoporteFallos : public ownstation::SoporteCopia {
public:
    qint64 bytesLibres(const QString &) const override { return 999'999'999; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }
};

// Which buttons of a window the operator can press (but those that follow
// the focus from box to box of the record panel).
inline QStringList botonesActivos(QWidget *ventana)
{
    QStringList r;
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>())
        if (b->isEnabled() && b->isVisibleTo(ventana) && b->objectName() != QLatin1String("Estadistica") &&
            !b->objectName().startsWith(QLatin1String("VerBandasModos")))
            r << (b->objectName().isEmpty() ? b->text() : b->objectName());
    r.sort();
    return r;
}

inline QString avisos()
{
    QStringList t;
    for (const ui::Aviso &a : ui::avisosMostrados())
        t << a.texto;
    return t.join(QStringLiteral(" | "));
}

// The medium the backups go to.
inline SoporteFallos soporteFallos;

class Fallos : public ProgramaTecleado {
protected:
    Fallos()
        : ProgramaTecleado(kAhoraFallos, [](app::Componentes &c) { c.soporteCopia = &soporteFallos; })
    {
        respondePorDefecto();
        estacionPropia();
    }
    void arranca()
    {
        creaMenu();
        shell::CargaEstacionBase(sesion);
    }
    QWidget *abre(const QString &modulo) { return abreEnLugar(modulo); }
    static int cuenta(const QString &fichero, const QString &sql)
    {
        return db::Database::open(fichero, db::OpenMode::ReadOnly).scalar(sql).toInt();
    }
    // A new station card and a new country, filled in, up to the moment before F12.
    static void llenaEstacion(stations::FEstaciones *e)
    {
        tecla(Qt::Key_F1);
        e->text2(0)->setText(QStringLiteral("EA7NEW"));
        e->text2(12)->setText(QStringLiteral("41001"));
        e->text2(4)->setText(QStringLiteral("SEVILLA"));
        e->text2(0)->setFocus();
    }
    static void llenaPais(geo::FPaises *p)
    {
        p->boton(geo::Panel::Paises, geo::FPaises::Alta)->click();
        const char *textos[] = {"XX1", "Isla de Ensayo", "10.5", "-20", "11", "12", "AF"};
        for (int i = 0; i < 7; ++i)
            p->caja(geo::Panel::Paises, i)->setText(QString::fromLatin1(textos[i]));
    }
    // The contest "DX PAISES" (one point a QSO, a multiplier a country)
    // defined in the contest editor opened from the menu, and its log opened
    // with F7, active; `antes` runs with the contest's number once the
    // definition is stored, before the log opens.
    contestlog::FLogConcurso *registroDeConcurso(const std::function<void(qint64)> &antes = {})
    {
        auto *editor = qobject_cast<contestdefs::FConcursos *>(abre(QStringLiteral("FConcursos")));
        if (!editor)
            return nullptr;
        tecla(Qt::Key_F1);
        const std::pair<int, const char *> cajas[] = {{1, "DX PAISES"}, {2, "2024"}, {3, "ssb"}, {5, "100524"},
                                                      {6, "0000"},      {7, "110524"}, {8, "2359"}};
        for (const auto &[i, t] : cajas)
            escribe(editor->caja(i), QString::fromLatin1(t));
        QTest::mouseDClick(editor->caja(47), Qt::LeftButton);
        editor->opcion(contestdefs::Opcion::CadaPais)->click();
        escribe(editor->caja(69), QStringLiteral("1"));
        escribe(editor->caja(70), QStringLiteral("3"));
        tecla(Qt::Key_F12);
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F12);
        if (!editor->boton(contestdefs::FConcursos::Amplia)->isEnabled()) {
            ADD_FAILURE() << avisos().toStdString();
            return nullptr;
        }
        if (antes)
            antes(cuenta(sesion.rutas.RutaConcursos, QStringLiteral("SELECT max(NumeroOrden) FROM Concursos")));
        tecla(Qt::Key_F7);
        contestlog::FLogConcurso *log = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
                log = l;
        if (log)
            QApplication::setActiveWindow(log);
        return log;
    }

    // A modification or a deletion of one window, for `casosBloqueados`:
    // `prepara` brings the window to the record, `ejecuta` runs the operation,
    // `sql` counts what it changes and `preguntas` are the questions it asks.
    struct CasoBloqueo {
        const char *que;
        std::function<void()> prepara, ejecuta;
        QString sql;
        int preguntas;
    };
    // Each case through `bloqueadaYLibre` on `fichero`, with `trasCada` after it.
    void casosBloqueados(QWidget *w, const QString &fichero, const std::vector<CasoBloqueo> &casos,
                         const std::function<void()> &trasCada = {})
    {
        for (const CasoBloqueo &c : casos) {
            SCOPED_TRACE(c.que);
            c.prepara();
            bloqueadaYLibre(w, fichero, c.ejecuta, [&] { return cuenta(fichero, c.sql); }, c.preguntas);
            if (trasCada)
                trasCada();
        }
    }

    // The operation `ejecuta` with `fichero` held by another program, then free:
    // the first gives one message naming the file, changes nothing of what
    // `estado` reads and leaves the window's buttons as they were; the second
    // changes it. An operation that asks first (a deletion) is answered "Sí"
    // to its `preguntas` questions each time; the failure's message comes
    // after them. `exclusivo`: the other program keeps readers out too.
    void bloqueadaYLibre(QWidget *w, const QString &fichero, const std::function<void()> &ejecuta,
                         const std::function<int()> &estado, int preguntas = 0, bool exclusivo = false)
    {
        const int antes = estado();
        const QStringList botones = botonesActivos(w);
        const std::vector<ui::Respuesta> si(size_t(preguntas), ui::Respuesta::Si);
        {
            OtroPrograma otro(fichero, exclusivo);
            ASSERT_TRUE(otro.listo());
            ui::borraAvisos();
            ui::respondeEnOrden(si);
            ejecuta();
            otro.suelta();
        }
        ASSERT_EQ(ui::avisosMostrados().size(), size_t(preguntas) + 1) << avisos().toStdString();
        const ui::Aviso &fallo = ui::avisosMostrados().back();
        EXPECT_TRUE(fallo.titulo.startsWith(QStringLiteral("ERROR"))) << avisos().toStdString();
        EXPECT_TRUE(fallo.texto.contains(QFileInfo(fichero).fileName())) << avisos().toStdString();
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(botonesActivos(w), botones);

        ui::borraAvisos();
        ui::respondeEnOrden(si);
        ejecuta();
        EXPECT_NE(estado(), antes) << avisos().toStdString();
    }

};

} // namespace compuesto
