// A contest whose log book file has a damaged page, opened as the operator
// opens it: the contest editor from the menu, the contest shown, F7. The log
// does not open on a file it cannot read whole (its scores, repeat check and
// serials would be reckoned without the QSOs it cannot read, and its stores
// would go into a damaged file): one message names the file, says it is
// damaged and sends the operator to the repair utility; nothing is written,
// the editor stays as it was and closes. Once "Compactar Base de Datos" has
// repaired the file, the same F7 opens the log with every QSO that survived.

#include "app/tests/ProgramaCompuesto.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/AperturaConcurso.h"
#include "contestlog/FLogConcurso.h"
#include "ownstation/RepRnum.h"
#include "shell/EstacionBase.h"
#include "shell/OpcionesMenu.h"

#include "platform/db/Database.h"
#include "platform/db/Mantenimiento.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

const QDateTime kAhoraDanado(QDate(2024, 5, 11), QTime(12, 0), Qt::UTC);

class ConcursoDanado : public compuesto::ProgramaTecleado {
protected:
    ConcursoDanado() : ProgramaTecleado(kAhoraDanado)
    {
        respondePorDefecto();
        estacionPropia();
    }
    void arranca()
    {
        creaMenu();
        shell::CargaEstacionBase(sesion);
    }

    // The contest editor as the menu opens it.
    contestdefs::FConcursos *editorDelMenu()
    {
        const auto [grupo, indice] = opcion(QStringLiteral("FConcursos"));
        menu->procesaMenu(grupo, indice);
        contestdefs::FConcursos *editor = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<contestdefs::FConcursos *>(w); e && e->isVisible())
                editor = e;
        if (editor)
            activa(editor);
        return editor;
    }

    // The contest's definition typed in the editor and stored, then shown
    // again by a query, so that F7 opens its log.
    void defineConcurso(contestdefs::FConcursos *editor)
    {
        tecla(Qt::Key_F1);
        const std::pair<int, const char *> cajas[] = {{1, "DX PAISES"}, {2, "2024"},   {3, "ssb"}, {5, "100524"},
                                                      {6, "0000"},      {7, "110524"}, {8, "2359"}};
        for (const auto &[i, t] : cajas)
            escribe(editor->caja(i), QString::fromLatin1(t));
        tecla(Qt::Key_F12);
        muestraConcurso();
    }
    void muestraConcurso()
    {
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F12);
    }

    // The log the editor's F7 left open, if any.
    static contestlog::FLogConcurso *registroAbierto()
    {
        contestlog::FLogConcurso *log = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible() && !l->cierrePendiente())
                log = l;
        return log;
    }

    // "Compactar Base de Datos" from the menu on `fichero`; the message it
    // ends with.
    QString repara(const QString &fichero)
    {
        QString final;
        bool vista = false;
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, menu.get(), [&] {
            auto *w = qobject_cast<ownstation::RepRnum *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            espera.stop();
            vista = true;
            const auto f = w->file2()->findItems(fichero, Qt::MatchExactly);
            ASSERT_EQ(f.size(), 1);
            w->file2()->setCurrentItem(f[0]);
            ui::borraAvisos();
            QTest::mouseClick(w->aceptar(), Qt::LeftButton);
            if (!ui::avisosMostrados().empty())
                final = ui::avisosMostrados().back().texto;
            QTest::mouseClick(w->cancelar(), Qt::LeftButton);
        });
        espera.start();
        const auto [grupo, indice] = opcion(QStringLiteral("RepRnum"), QStringLiteral("REPARAR"));
        menu->procesaMenu(grupo, indice);
        EXPECT_TRUE(vista);
        return final;
    }

    static QByteArray huella(const QString &fichero)
    {
        return QCryptographicHash::hash(pruebas::leeFichero(fichero), QCryptographicHash::Sha1);
    }
};

// Which buttons of a window the operator can press.
QStringList botonesActivos(QWidget *ventana)
{
    QStringList r;
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>())
        if (b->isEnabled() && b->isVisibleTo(ventana))
            r << (b->objectName().isEmpty() ? b->text() : b->objectName());
    r.sort();
    return r;
}

TEST_F(ConcursoDanado, F7RehusaElLibroDanadoSinTocarNadaYTrasRepararloAbre)
{
    // 300 QSOs of the contest, and one page of the log's table damaged on
    // the disk.
    const int total = 300;
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.beginTrans();
        for (int i = 1; i <= total; ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo, Concurso, Edicion, IndicativoPropio, Operador, NumeralRecibido, "
                                         "NumeralEnviado) VALUES (?, ?, '10:00', ?, '14', 'SSB', 'DX PAISES', "
                                         "'2024', 'EA4ZZ', 'UN NOMBRE BASTANTE LARGO PARA LLENAR LA FILA', '7', ?)"),
                          {i, QDateTime(QDate(2024, 5, 10), QTime()), QStringLiteral("DL%1AB").arg(i), i});
        libro.commitTrans();
    }
    const int filasPagina = pruebas::danaPaginaDeTabla(sesion.rutas.RutaLibro, QStringLiteral("LibroGuardia"));
    ASSERT_GT(filasPagina, 0);

    // The start copies the book's file under the own call's name.
    arranca();
    const QString ficheroLibro = QFileInfo(sesion.rutas.RutaLibro).fileName();
    ASSERT_EQ(ficheroLibro, QStringLiteral("LibroDeEA4ZZ.Mdb"));
    contestdefs::FConcursos *editor = editorDelMenu();
    ASSERT_NE(editor, nullptr);
    defineConcurso(editor);
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled()) << avisosConTitulo().toStdString();
    const auto numeral = [this] {
        return db::Database::open(sesion.rutas.RutaConcursos, db::OpenMode::ReadOnly)
            .scalar(QStringLiteral("SELECT coalesce(Numeral, 0) FROM Concursos WHERE Concurso = 'DX PAISES'"))
            .toInt();
    };
    const int numeralAntes = numeral();
    const QStringList botones = botonesActivos(editor);
    const QByteArray libroAntes = huella(sesion.rutas.RutaLibro);

    // F7, twice: each time one message that names the file, says it is
    // damaged and points to the repair utility; no log stays open, no slot
    // stays taken, no serial reserved, not a byte of the log written, and
    // the editor's keys are as before.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ui::borraAvisos();
        tecla(Qt::Key_F7);
        QApplication::processEvents();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisosConTitulo().toStdString();
        const ui::Aviso &a = ui::avisosMostrados().front();
        EXPECT_EQ(a.titulo, QStringLiteral("ERROR"));
        if (vez == 0)
            std::printf("[          ] %s\n", qPrintable(QString(a.texto).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        EXPECT_TRUE(a.texto.contains(QStringLiteral("\"DX PAISES\""))) << a.texto.toStdString();
        EXPECT_TRUE(a.texto.contains(ficheroLibro + QStringLiteral(" está dañado"))) << a.texto.toStdString();
        EXPECT_TRUE(a.texto.contains(QStringLiteral("\"Compactar Base de Datos\""))) << a.texto.toStdString();
        EXPECT_EQ(registroAbierto(), nullptr);
        EXPECT_FALSE(sesion.concursos.algunoAbierto());
        EXPECT_EQ(numeral(), numeralAntes);
        EXPECT_EQ(huella(sesion.rutas.RutaLibro), libroAntes);
        activa(editor);
        EXPECT_EQ(botonesActivos(editor), botones);
    }

    // The editor goes on: another query shows the contest, and Salir closes
    // it. The main window's steps, back on it, write nothing into the damaged
    // log either: at most they say once that it is damaged, and where the
    // repair is.
    muestraConcurso();
    EXPECT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled());
    ui::borraAvisos();
    QPointer<contestdefs::FConcursos> cerrado = editor;   // it may go at once
    editor->boton(contestdefs::FConcursos::FinClientes)->click();
    QApplication::processEvents();
    EXPECT_TRUE(!cerrado || !cerrado->isVisible()) << avisosConTitulo().toStdString();
    ASSERT_LE(ui::avisosMostrados().size(), 1u) << avisosConTitulo().toStdString();
    for (const ui::Aviso &a : ui::avisosMostrados()) {
        EXPECT_TRUE(a.texto.contains(ficheroLibro + QStringLiteral(" está dañado"))) << a.texto.toStdString();
        EXPECT_TRUE(a.texto.endsWith(QStringLiteral("\"Compactar Base de Datos\" del menú principal."))) << a.texto.toStdString();
    }
    EXPECT_EQ(huella(sesion.rutas.RutaLibro), libroAntes);

    // The repair the message points to keeps the QSOs that still read.
    const QString reparado = repara(ficheroLibro);
    const auto m = QRegularExpression(QStringLiteral("LibroGuardia: (?:\\d+ filas leídas, (\\d+) escritas|(\\d+) filas escritas).*"))
                       .match(reparado);
    ASSERT_TRUE(m.hasMatch()) << reparado.toStdString();
    std::printf("[          ] Página dañada de %d filas; tras reparar, %s\n", filasPagina, qPrintable(m.captured(0)));
    const int conservados = (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2)).toInt();
    EXPECT_GE(conservados, total - 2 * filasPagina);
    EXPECT_LT(conservados, total);
    ASSERT_TRUE(db::isSound(sesion.rutas.RutaLibro));

    // Then the same F7 opens the log on its last QSO, with nothing to tell.
    editor = editorDelMenu();
    ASSERT_NE(editor, nullptr);
    muestraConcurso();
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled()) << avisosConTitulo().toStdString();
    ui::borraAvisos();
    tecla(Qt::Key_F7);
    contestlog::FLogConcurso *log = registroAbierto();
    ASSERT_NE(log, nullptr) << avisosConTitulo().toStdString();
    EXPECT_TRUE(ui::avisosMostrados().empty()) << avisosConTitulo().toStdString();
    EXPECT_EQ(log->TotalQsosConcurso, conservados);
    log->close();
    QApplication::processEvents();
    EXPECT_FALSE(sesion.concursos.algunoAbierto());
}

// Which of the book's files a failure found damaged, as the contest window
// names it; nothing for a failure that is not a damaged page.
TEST(FicheroDanado, NombraElFicheroDelLibroQueFalla)
{
    const shell::Rutas r = shell::Rutas::porDefecto(QStringLiteral("/datos"));
    const auto error = [](int codigo, const QString &donde) {
        return db::Error(codigo, db::textoErrorSqlite(codigo) + QStringLiteral(": ") + donde);
    };
    const struct {
        db::Error e;
        QString fichero;
    } casos[] = {
        {error(SQLITE_CORRUPT, r.RutaLibro), QStringLiteral("Trevian.Mdb")},
        {error(SQLITE_CORRUPT_INDEX, r.RutaConcursos), QStringLiteral("Concurso.Mdb")},
        {error(SQLITE_NOTADB, r.estaciones()), QStringLiteral("Estacion.Mdb")},
        {error(SQLITE_CORRUPT, QStringLiteral("/otra/Trevian.Mdb.bak")), QStringLiteral("de la base de datos")},
        {error(SQLITE_BUSY, r.RutaLibro), QString()},
        {error(SQLITE_FULL, r.RutaLibro), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.e.message().toStdString());
        EXPECT_EQ(contestlog::FicheroDanado(c.e, r), c.fichero);
        const QString consejo = contestlog::ConsejoFicheroDanado(c.e, r);
        EXPECT_EQ(consejo.isEmpty(), c.fichero.isEmpty());
        if (!consejo.isEmpty()) {
            EXPECT_TRUE(consejo.contains(QStringLiteral("El fichero ") + c.fichero + QStringLiteral(" está dañado")));
            EXPECT_TRUE(consejo.contains(QStringLiteral("\"Compactar Base de Datos\"")));
        }
    }
}

} // namespace
