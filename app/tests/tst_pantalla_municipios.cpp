// The municipalities window in town mode on the Municip.mdb the program
// ships, as the log book's town picker opens it on a real screen: a town
// that is not a municipality lists without code and is modified and deleted
// there, a municipality's own town row is not; picking such a town hands
// back no code; and the town typed in the QSO still brings its municipality.

#include "app/tests/VentanasEnPantalla.h"

#include "geo/FListMun.h"
#include "logbook/FLibroG.h"

#include "callsigns/Codificador.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using pantalla::VentanasEnPantalla;

class Municipios : public VentanasEnPantalla {
protected:
    ~Municipios() override { ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; }); }

    // The stored town rows of Álava named `nombre`: "code/its municipality" each ("-" for none).
    QStringList filasPoblacion(const QString &nombre)
    {
        QStringList out;
        db::Database base = db::Database::open(sesion.rutas.municipios(), db::OpenMode::ReadOnly);
        for (const QVariantList &f :
             base.rows(QStringLiteral("SELECT Codigo, CodigoMunicipio FROM Poblaciones WHERE Poblacion = ? AND Prov = '01'"),
                       {callsigns::codifica(nombre)})) {
            const auto codigo = [&](int i) {
                return f[i].toString().isEmpty() ? QStringLiteral("-") : callsigns::decodificaInverso(f[i].toString());
            };
            out << codigo(0) + QLatin1Char('/') + codigo(1);
        }
        return out;
    }

    static int fila(geo::FListMun *f, const QString &nombre)
    {
        const auto &e = f->entradas();
        for (int i = 0; i < int(e.size()); ++i)
            if (e[size_t(i)].nombre == nombre)
                return i;
        return -1;
    }
};

TEST_F(Municipios, EnModoPoblacionesLasQueNoSonMunicipiosSeEditanYDanSuMunicipio)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    pantalla::teclaAlFoco(Qt::Key_F1);
    pantalla::escribeAlFoco(QStringLiteral("EA2XYZ"));
    pantalla::teclaAlFoco(Qt::Key_Return);
    libro->text1(6)->setText(QStringLiteral("ALAVA"));
    ASSERT_EQ(filasPoblacion(QStringLiteral("ARAIA")), QStringList{QStringLiteral("-/01009")});

    // Yes to the deletion asked below, with No as its default.
    QStringList preguntas;
    ui::instalaRespondedor([&preguntas](const ui::Aviso &a) {
        preguntas << a.titulo + QStringLiteral(": ") + a.texto;
        return a.botones == ui::Botones::SiNo ? ui::Respuesta::Si : a.defecto;
    });
    const auto abreLista = [&](const std::function<void(geo::FListMun *)> &dentro) {
        return compuesto::conModal<geo::FListMun>(
            libro, [&] { pantalla::clicReal(libro->selector(logbook::FLibroG::VerPobLibro)); },
            [&](geo::FListMun *f) {
                pruebas::esperaVentanaQuieta(f);
                dentro(f);
            });
    };
    EXPECT_TRUE(abreLista([&](geo::FListMun *f) {
        auto *lista = f->findChild<QListWidget *>(QStringLiteral("ListMun"));
        auto *modifica = f->findChild<QPushButton *>(QStringLiteral("Modifica"));
        auto *borra = f->findChild<QPushButton *>(QStringLiteral("Borra"));
        EXPECT_EQ(f->CodigoProvinciaLista().toStdString(), "01");
        const int amurrio = fila(f, QStringLiteral("AMURRIO"));
        const int araia = fila(f, QStringLiteral("ARAIA"));
        ASSERT_GE(amurrio, 0);
        ASSERT_GE(araia, 0);
        EXPECT_EQ(f->entradas()[size_t(amurrio)].texto.left(16).toStdString(), "AMURRIO (01002) ");
        EXPECT_EQ(f->entradas()[size_t(araia)].texto.left(15).toStdString(), "ARAIA (-----) =");
        // A municipality's own town row: picked, not edited here.
        lista->setCurrentRow(amurrio);
        EXPECT_FALSE(modifica->isEnabled());
        EXPECT_FALSE(borra->isEnabled());
        // A town that is not a municipality: edited here.
        lista->setCurrentRow(araia);
        EXPECT_TRUE(modifica->isEnabled());
        EXPECT_TRUE(borra->isEnabled());
        const QStringList faltas = pantalla::revisa(f, QStringLiteral("FListMun-poblaciones"));
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
        pantalla::teclaReal(QStringLiteral("F3"));
        auto *nombre = f->findChild<QLineEdit *>(QStringLiteral("NombreMunicipio"));
        EXPECT_EQ(nombre->text().toStdString(), "ARAIA");
        EXPECT_FALSE(f->findChild<QLineEdit *>(QStringLiteral("CodigoDme"))->isVisible());
        nombre->setFocus();
        nombre->selectAll();
        pantalla::escribeReal(QStringLiteral("araia de asparrena"));
        pantalla::teclaReal(QStringLiteral("F12"));
        EXPECT_EQ(preguntas.join(QLatin1Char('\n')).toStdString(), "");
        const int renombrada = fila(f, QStringLiteral("ARAIA DE ASPARRENA"));
        ASSERT_GE(renombrada, 0);
        EXPECT_LT(fila(f, QStringLiteral("ARAIA")), 0);
        lista->setCurrentRow(renombrada);
        ASSERT_TRUE(borra->isEnabled());
        pantalla::teclaReal(QStringLiteral("F4"));
        EXPECT_EQ(preguntas.join(QLatin1Char('\n')).toStdString(),
                  "VERIFICAR BORRADO DE POBLACIÓN: De verdad quiere BORRAR esta POBLACIÓN");
        EXPECT_LT(fila(f, QStringLiteral("ARAIA DE ASPARRENA")), 0);
        // Picked and handed back: a town without code of its own gives none.
        const int villanueva = fila(f, QStringLiteral("VILLANUEVA DE VALDEGOVIA"));
        ASSERT_GE(villanueva, 0);
        lista->setCurrentRow(villanueva);
        pantalla::teclaReal(QStringLiteral("F12"));
    }));
    // What the window wrote: the renamed town kept its municipality, and is gone.
    EXPECT_TRUE(filasPoblacion(QStringLiteral("ARAIA")).isEmpty());
    EXPECT_TRUE(filasPoblacion(QStringLiteral("ARAIA DE ASPARRENA")).isEmpty());
    EXPECT_EQ(filasPoblacion(QStringLiteral("AMURRIO")), QStringList{QStringLiteral("01002/01002")});
    EXPECT_EQ(libro->text1(34)->text().toStdString(), "VILLANUEVA DE VALDEGOVIA");
    EXPECT_EQ(libro->text1(7)->text().toStdString(), "");
    EXPECT_EQ(libro->text1(8)->text().toStdString(), "");

    // A town typed in the QSO brings the municipality it belongs to.
    libro->text1(34)->setFocus();
    libro->text1(34)->selectAll();
    pantalla::escribeAlFoco(QStringLiteral("LEZAMA"));
    pantalla::teclaAlFoco(Qt::Key_Return);
    EXPECT_EQ(libro->text1(8)->text().toStdString(), "01002");
    EXPECT_EQ(libro->text1(7)->text().toStdString(), "AMURRIO");
}

} // namespace
