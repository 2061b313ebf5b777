// The import windows on a data folder made from the templates: choosing the
// file, making and removing pairs, the keys, the questions, and the earlier
// version's conversion window.

#include "imports/Equival.h"
#include "imports/ImportacionDbase.h"
#include "imports/ImporLog.h"
#include "imports/PreguntaBanda.h"
#include "imports/PreguntaModo.h"
#include "imports/SelBases.h"
#include "imports/SelectorFichero.h"
#include "imports/tests/EscritorDbase.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Mensajes.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using pruebas_dbase::Campo;

class VentanasImportacion : public ::testing::Test {
protected:
    VentanasImportacion()
    {
        ui::borraAvisos();
        ui::borraPitidos();
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    }
    ~VentanasImportacion() override { ui::respondeEnOrden({}); }
    void elige(imports::SelectorFichero *s, const QString &nombre)
    {
        const auto i = s->File1()->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(i.size(), 1) << nombre.toStdString();
        s->File1()->setCurrentItem(i.first());
    }
    static void selecciona(QListWidget *l, const QString &texto, int cual = 0)
    {
        const auto i = l->findItems(texto, Qt::MatchExactly);
        ASSERT_GT(i.size(), cual) << texto.toStdString();
        l->setCurrentItem(i[cual]);
    }
    std::unique_ptr<imports::Equival> equival()
    {
        const QByteArray b = pruebas_dbase::tablaDbase3({{"CALL", 'C', 12}, {"QTH", 'C', 12}, {"BANDA", 'C', 8}},
                                                        {{"EA4ABC", "M", "30m"}});
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        return std::make_unique<imports::Equival>(sesion, dbase::TablaDbase::lee(b), imports::CamposDestino(libro));
    }

    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    QTemporaryDir carpeta;
};

TEST_F(VentanasImportacion, SelBasesPideUnFicheroYRechazaUnoDanado)
{
    ASSERT_TRUE(pruebas_dbase::escribeFichero(carpeta.filePath(QStringLiteral("BUENO.DBF")),
                                              pruebas_dbase::tablaDbase3({{"CALL", 'C', 12}}, {{"EA4ABC"}})));
    ASSERT_TRUE(pruebas_dbase::escribeFichero(carpeta.filePath(QStringLiteral("roto.dbf")), QByteArray(40, '\x03')));
    ASSERT_TRUE(pruebas_dbase::escribeFichero(carpeta.filePath(QStringLiteral("otro.txt")), "x"));
    imports::SelBases w(sesion, 3, {});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Seleccionar Base de Datos"));
    EXPECT_EQ(w.VersionDbase(), 3);
    ASSERT_TRUE(w.selector()->fijaCarpeta(carpeta.path()));
    EXPECT_EQ(w.selector()->File1()->count(), 2);   // *.dbf in any case

    QTest::mouseClick(w.Aceptar(), Qt::LeftButton);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("No se ha seleccionado la tabla Dbase"));
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("ERROR SELECCION TABLA"));
    EXPECT_EQ(ui::pitidos(), 1);

    elige(w.selector(), QStringLiteral("roto.dbf"));
    int equivales = 0;
    w.alAbrirEquival = [&](imports::Equival &) { ++equivales; };
    QTest::mouseClick(w.Aceptar(), Qt::LeftButton);
    ASSERT_EQ(ui::avisosMostrados().size(), 2u);
    EXPECT_EQ(ui::avisosMostrados()[1].titulo, QStringLiteral("ERROR EN FICHERO DBASE"));
    EXPECT_EQ(equivales, 0);

    elige(w.selector(), QStringLiteral("BUENO.DBF"));
    w.alAbrirEquival = [&](imports::Equival &e) {
        ++equivales;
        EXPECT_EQ(e.ListDbf()->count(), 1);
        QTimer::singleShot(0, e.Cancelar(), [&e] { QTest::mouseClick(e.Cancelar(), Qt::LeftButton); });
    };
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_EQ(equivales, 1);
    EXPECT_EQ(ui::avisosMostrados().size(), 2u);
}

TEST_F(VentanasImportacion, ParesListaDestinoYRechazos)
{
    auto e = equival();
    // Station address fields just before Provincia, "Notas" again at the end.
    QStringList destino;
    for (int i = 0; i < e->ListMdb()->count(); ++i)
        destino << e->ListMdb()->item(i)->text();
    const qsizetype p = destino.indexOf(QStringLiteral("Provincia"));
    EXPECT_EQ(destino.mid(p - 6, 7), (QStringList{"Indicativo", "Operador", "Direccion", "P_O_Box", "Poblacion",
                                                  "Codigo_Postal", "Provincia"}));
    EXPECT_EQ(destino.last(), QStringLiteral("Notas"));
    EXPECT_EQ(destino.count(QStringLiteral("Notas")), 2);

    QTest::keyClick(e.get(), Qt::Key_F1);   // nothing selected: beep only
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_TRUE(ui::avisosMostrados().empty());

    selecciona(e->ListDbf(), QStringLiteral("CALL"));
    selecciona(e->ListMdb(), QStringLiteral("Indicativo"));
    QTest::keyClick(e.get(), Qt::Key_F1);
    ASSERT_EQ(e->Equivalencia()->count(), 1);
    EXPECT_EQ(e->Equivalencia()->item(0)->text(), QStringLiteral("CALL=Indicativo"));

    struct Caso {
        const char *fuente, *destino, *titulo;
    };
    for (const Caso &c : {Caso{"CALL", "Barra", "CALL"}, Caso{"QTH", "Indicativo", "Indicativo"}}) {
        ui::borraAvisos();
        selecciona(e->ListDbf(), QString::fromLatin1(c.fuente));
        selecciona(e->ListMdb(), QString::fromLatin1(c.destino));
        QTest::mouseClick(e->Equivaler(), Qt::LeftButton);
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("Ya existe Equivalencia para este Campo"));
        EXPECT_EQ(ui::avisosMostrados()[0].titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(e->Equivalencia()->count(), 1);
    }
    // Either "Notas" makes the same pair; a second one is refused.
    selecciona(e->ListDbf(), QStringLiteral("QTH"));
    selecciona(e->ListMdb(), QStringLiteral("Notas"), 1);
    QTest::keyClick(e.get(), Qt::Key_F1);
    selecciona(e->ListDbf(), QStringLiteral("BANDA"));
    selecciona(e->ListMdb(), QStringLiteral("Notas"), 0);
    ui::borraAvisos();
    QTest::keyClick(e.get(), Qt::Key_F1);
    EXPECT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(e->Equivalencia()->item(1)->text(), QStringLiteral("QTH=Notas"));

    // Removing CALL=Indicativo lets it be made again, at the end.
    e->Equivalencia()->setCurrentRow(0);
    QTest::keyClick(e.get(), Qt::Key_F4);
    EXPECT_EQ(e->Equivalencia()->count(), 1);
    EXPECT_EQ(e->Equivalencia()->currentItem(), nullptr);
    ui::borraPitidos();
    QTest::keyClick(e.get(), Qt::Key_F4);   // no pair selected
    EXPECT_EQ(ui::pitidos(), 1);
    selecciona(e->ListDbf(), QStringLiteral("CALL"));
    selecciona(e->ListMdb(), QStringLiteral("Indicativo"));
    QTest::mouseClick(e->Equivaler(), Qt::LeftButton);
    EXPECT_EQ(e->Equivalencia()->item(1)->text(), QStringLiteral("CALL=Indicativo"));

    // Only Cancelar closes it.
    e->show();
    EXPECT_FALSE(e->close());
    EXPECT_TRUE(e->isVisible());
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(e->PermitirSalida);
}

TEST_F(VentanasImportacion, SinParesUnErrorYLosBotonesVuelven)
{
    auto e = equival();
    QTest::keyClick(e.get(), Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("No hay Campos equivalentes"));
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("ERROR EN EQUIVALENCIAS"));
    for (QPushButton *b : {e->Aceptar(), e->Cancelar(), e->Anular(), e->Equivaler()})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(e->PanelProceso()->isHidden());
}

TEST_F(VentanasImportacion, LaPreguntaDeBandaGuardaLaEleccionYLasTeclasCallanDuranteLaCarrera)
{
    auto e = equival();
    for (const char *par : {"CALL=Indicativo", "BANDA=Banda"})
        e->Equivalencia()->addItem(QString::fromLatin1(par));
    // The real question window, answered with the band in position 3 ("10").
    bool preguntada = false;
    const imports::Pregunta real = e->preguntaBanda;
    e->preguntaBanda = [&](const QString &t, const QStringList &c) {
        QTimer::singleShot(0, [&] {
            auto *p = qobject_cast<imports::PreguntaBanda *>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->windowTitle(), QStringLiteral("EL PROGRAMA MANIFIESTA"));
            EXPECT_EQ(p->Text1()->text(), QStringLiteral("30m"));
            EXPECT_EQ(p->ListBanda()->count(), 14);
            // While the run waits, the window's keys do nothing.
            QTest::keyClick(e.get(), Qt::Key_F4);
            QTest::keyClick(e.get(), Qt::Key_Escape);
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(e->Equivalencia()->count(), 2);
            QTest::keyClick(p, Qt::Key_Escape);   // Esc does not close it
            EXPECT_TRUE(p->isVisible());
            p->ListBanda()->setCurrentRow(3);
            QTest::keyClick(p, Qt::Key_F12);
            preguntada = true;
        });
        return real(t, c);
    };
    e->show();
    ui::respondeEnOrden({ui::Respuesta::Si});
    QTest::mouseClick(e->Aceptar(), Qt::LeftButton);
    EXPECT_TRUE(preguntada);
    EXPECT_EQ(sesion.EquivalenciasBanda[3], QStringLiteral("30m"));
    const auto filas = db::Database::open(sesion.rutas.RutaLibro).rows(QStringLiteral("SELECT Banda FROM LibroGuardia"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0], QStringLiteral("10"));
    EXPECT_EQ(e->Cancelar()->text(), QStringLiteral("&Salir"));
    EXPECT_TRUE(e->Cancelar()->isEnabled());
    EXPECT_FALSE(e->Aceptar()->isEnabled());
    EXPECT_EQ(e->PanelCuentas()->value(), 100);
    EXPECT_EQ(e->PanelProceso()->title(), QStringLiteral("GENERANDO LIBRO DE GUARDIA"));
    EXPECT_TRUE(ui::avisosMostrados().back().texto.startsWith(QStringLiteral("El proceso de CONVERSION ha finalizado")));
}

TEST_F(VentanasImportacion, PreguntaModoMuestraDoceModos)
{
    const QStringList modos{"AM", "CW", "USB", "LSB", "SSB", "FM", "RTTY", "PACKET", "User1", "User2", "User3", "User4"};
    imports::PreguntaModo p(QStringLiteral("PSK31"), modos);
    EXPECT_EQ(p.ListModo()->count(), 12);
    EXPECT_EQ(p.Text1()->text(), QStringLiteral("PSK31"));
    QTimer::singleShot(0, &p, [&p] { QTest::mouseClick(p.Aceptar(), Qt::LeftButton); });
    p.exec();
    EXPECT_EQ(p.elegida(), -1);   // closed without a choice
}

class OrigenFijo : public imports::OrigenVersionAnterior {
public:
    QStringList campos() const override { return {"Indicativo", "Modo"}; }
    int numeroFilas() const override { return 2; }
    QVariantList fila(int i) const override { return {i ? "EA5XYZ" : "EA4ABC", "USB"}; }
};

TEST_F(VentanasImportacion, ImporLogConvierteLaFilaElegida)
{
    QDir(carpeta.path()).mkdir(QStringLiteral("kz22"));
    ASSERT_TRUE(pruebas_dbase::escribeFichero(carpeta.filePath(QStringLiteral("kz22/TREVIAN.MDB")), "no es jet"));
    imports::ImporLog w(sesion, {}, carpeta.path());
    EXPECT_EQ(w.selector()->carpeta(), carpeta.filePath(QStringLiteral("kz22")));
    w.show();
    QTest::keyClick(&w, Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("No se ha seleccionado Fichero de Trevian"));

    // A file that is not a Jet database: one message, nothing written, the buttons ready.
    elige(w.selector(), QStringLiteral("TREVIAN.MDB"));
    QTest::mouseClick(w.Aceptar(), Qt::LeftButton);
    ASSERT_EQ(ui::avisosMostrados().size(), 2u);
    EXPECT_EQ(ui::avisosMostrados()[1].titulo, QStringLiteral("ERROR EN CONVERSION"));
    EXPECT_TRUE(w.Aceptar()->isEnabled());

    w.abreOrigen = [](const QString &) { return std::make_unique<OrigenFijo>(); };
    QTest::mouseClick(w.Aceptar(), Qt::LeftButton);
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              QStringLiteral("El proceso de conversión ha finalizado\n\nFilas leídas del Libro de Guardia de TREVIAN.MDB: 2\n"
                             "QSOs añadidos al Libro de Guardia: 2"));
    EXPECT_EQ(w.Cancelar()->text(), QStringLiteral("&Salir"));
    EXPECT_FALSE(w.Aceptar()->isEnabled());
    EXPECT_EQ(w.PanelCuentas()->value(), 100);
    EXPECT_EQ(w.PanelProceso()->title(), QStringLiteral("CONVIRTIENDO DATOS LIBRO DE GUARDIA"));
    const auto filas =
        db::Database::open(sesion.rutas.RutaLibro).rows(QStringLiteral("SELECT Indicativo, Modo FROM LibroGuardia"));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0], (QVariantList{"EA4ABC", "SSB"}));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
