#include "keying/ConfiguracionCw.h"

#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace keying;

namespace {

class TablaCw : public ::testing::Test {
protected:
    TablaCw() : b(db::Database::create(dir.filePath(QStringLiteral("Concursos.mdb")))) {}

    // A table of the layout before the voice CQ: the first 37 fields.
    void creaTablaAntigua()
    {
        const auto &c = CamposConfiguracionCw();
        b.createTable(kTablaCw, std::vector<db::FieldInfo>(c.begin(), c.begin() + 37));
    }
    void fila(qint64 numero, const QString &nombre0 = QStringLiteral("CQ"))
    {
        b.execute(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, Puerto, Nombre0) VALUES (?, ?, ?)"),
                  {numero, 3, nombre0});
    }
    QVariant valor(qint64 numero, const char *campo)
    {
        return b.scalar(QStringLiteral("SELECT %1 FROM ConfiguracionCw WHERE NumeroOrden = ?").arg(QLatin1String(campo)),
                        {numero});
    }

    QTemporaryDir dir;
    db::Database b;
};

} // namespace

TEST_F(TablaCw, CreacionConSusCampos)
{
    CrearTablaMemoriasCw(b);
    const auto campos = b.fields(kTablaCw);
    ASSERT_EQ(campos.size(), size_t(43));
    EXPECT_EQ(campos[0].name, QStringLiteral("NumeroOrden"));
    EXPECT_EQ(campos[0].type, db::FieldType::Long);
    EXPECT_EQ(campos[1].type, db::FieldType::Integer);
    EXPECT_EQ(campos[6].name, QStringLiteral("Nombre0"));
    EXPECT_EQ(campos[6].size, 10);
    EXPECT_EQ(campos[26].name, QStringLiteral("Mem11"));
    EXPECT_EQ(campos[26].size, 80);
    EXPECT_EQ(campos[36].name, QStringLiteral("Info8"));
    EXPECT_EQ(campos[36].size, 40);
    EXPECT_EQ(campos[39].name, QStringLiteral("WavCq"));
    EXPECT_EQ(campos[39].size, 64);
    EXPECT_TRUE(campos[39].allowZeroLength);
    EXPECT_EQ(campos[42].name, QStringLiteral("NumAbreviada"));
    EXPECT_TRUE(b.indexes(kTablaCw).empty());

    // A table of that name, whatever its fields, is left as it is.
    b.execute(QStringLiteral("DROP TABLE \"%1\"").arg(kTablaCw));
    creaTablaAntigua();
    CrearTablaMemoriasCw(b);
    EXPECT_EQ(b.fields(kTablaCw).size(), size_t(37));
}

TEST_F(TablaCw, AmpliacionSoloDeLaFilaDeLaVentana)
{
    creaTablaAntigua();
    fila(1);
    fila(2);
    AmpliaConfiguracionCw(b, 1);
    const auto campos = b.fields(kTablaCw);
    ASSERT_EQ(campos.size(), size_t(43));
    for (size_t i = 0; i < campos.size(); ++i)
        EXPECT_EQ(campos[i], CamposConfiguracionCw()[i]) << i;
    EXPECT_EQ(valor(1, "NumAbreviada").toBool(), true);
    EXPECT_EQ(valor(1, "PuertoCq").toInt(), 0);
    EXPECT_EQ(valor(1, "RtsCq").toBool(), true);
    EXPECT_EQ(valor(1, "WavCq").toString(), QString());
    EXPECT_FALSE(db::isNull(valor(1, "WavCq")));
    EXPECT_EQ(valor(1, "SegundosCq").toInt(), 0);
    for (const char *c : {"PuertoCq", "RtsCq", "WavCq", "RepetirCq", "SegundosCq", "NumAbreviada"})
        EXPECT_TRUE(db::isNull(valor(2, c))) << c;
}

TEST_F(TablaCw, AmpliacionDecididaPorPuertoCq)
{
    // A 37-field table without the window's row: fields added, no row touched.
    creaTablaAntigua();
    fila(2);
    AmpliaConfiguracionCw(b, 1);
    EXPECT_EQ(b.fields(kTablaCw).size(), size_t(43));
    EXPECT_TRUE(db::isNull(valor(2, "NumAbreviada")));

    // PuertoCq alone decides: NumAbreviada missing stays missing.
    b.execute(QStringLiteral("DROP TABLE \"%1\"").arg(kTablaCw));
    creaTablaAntigua();
    b.appendField(kTablaCw, CamposConfiguracionCw()[37]);
    AmpliaConfiguracionCw(b, 1);
    EXPECT_EQ(b.fields(kTablaCw).size(), size_t(38));
}

TEST_F(TablaCw, FilaPorDefectoYReinicioDeLaLlamada)
{
    CrearTablaMemoriasCw(b);
    InsertaDatosMemoriasCw(b, 5);
    InsertaDatosMemoriasCw(b, 5);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguracionCw")).toInt(), 1);
    EXPECT_EQ(valor(5, "Puerto").toInt(), 0);
    EXPECT_EQ(valor(5, "Mem0").toString(), QStringLiteral("CQ TEST $MiQra $MiQra k"));
    EXPECT_EQ(valor(5, "Info7").toString(), QStringLiteral("Pide la matrícula,estado, etc. "));
    for (const char *c : {"Mem9", "Mem10", "Mem11"})
        EXPECT_TRUE(db::isNull(valor(5, c))) << c;
    EXPECT_EQ(valor(5, "Segundos").toInt(), 3);
    EXPECT_TRUE(valor(5, "NumAbreviada").toBool());

    // A contest with a row of Nulls gets nothing more.
    fila(6);
    InsertaDatosMemoriasCw(b, 6);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguracionCw WHERE NumeroOrden = 6")).toInt(), 1);

    // Two rows for one contest: only the first is reset.
    fila(6, QStringLiteral("Segunda"));
    InsertaDatosLLamadaCq(b, 6);
    const auto filas = b.rows(QStringLiteral("SELECT Nombre0, PuertoCq FROM ConfiguracionCw WHERE NumeroOrden = 6"));
    ASSERT_EQ(filas.size(), size_t(2));
    EXPECT_EQ(filas[0][1].toInt(), 0);
    EXPECT_TRUE(db::isNull(filas[1][1]));
}

TEST_F(TablaCw, CargaDeLaFilaPorDefecto)
{
    CrearTablaMemoriasCw(b);
    InsertaDatosMemoriasCw(b, 5);
    AjustesCw a;
    LeeConfiguracionCw(b, 5, a);
    EXPECT_TRUE(a.fila);
    EXPECT_EQ(a.PuertoMorse, 0);   // 0 is no port, not replaced by 1
    EXPECT_EQ(a.PuertoDigital, 0);
    EXPECT_TRUE(a.DtrMorse);
    EXPECT_TRUE(a.RtsDigital);
    EXPECT_EQ(a.ppm, QStringLiteral("24"));
    EXPECT_TRUE(a.NumeroAbreviado);
    EXPECT_EQ(a.memorias[0], QStringLiteral("CQ TEST $MiQra $MiQra k"));
    const char *const rotulos[6] = {"&1 CQ CQ", "&2 QSL", "&3 MiQra", "&4 Rep.", "&5 SuCtrl?", "&6 SuQra?"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a.rotulosDigitales[size_t(i)], QLatin1String(rotulos[i]));
    EXPECT_EQ(a.MemoriaCq, kGenericoVextrel);
    EXPECT_EQ(a.SegundosMorse, 3);
    EXPECT_EQ(a.RepetirMorse, 0);

    b.execute(QStringLiteral("UPDATE ConfiguracionCw SET Puerto = NULL, RtsCw = 1, DtrCw = 0, WavCq = 'Cq.wav', "
                             "Repetir = 1, Segundos = 45"));
    LeeConfiguracionCw(b, 5, a);
    EXPECT_EQ(a.PuertoMorse, 1);
    EXPECT_FALSE(a.RtsDigital);
    EXPECT_EQ(a.MemoriaCq, QStringLiteral("Cq.wav"));
    EXPECT_EQ(a.RepetirMorse, -1);
    // The generic call as books saved under the program's earlier name store it.
    b.execute(QStringLiteral("UPDATE ConfiguracionCw SET WavCq = 'Genérico Vextrel'"));
    LeeConfiguracionCw(b, 5, a);
    EXPECT_EQ(a.MemoriaCq, QStringLiteral("Genérico Kz40"));
    EXPECT_TRUE(a.RepetirDigital);
    EXPECT_EQ(a.SegundosMorse, 45);
}

TEST_F(TablaCw, CargaConNulosYSinFila)
{
    creaTablaAntigua();
    fila(1);
    fila(2);
    b.execute(QStringLiteral("UPDATE ConfiguracionCw SET DtrCw = 1, RtsCw = 0, Ppm = 30, Fw = 0, Repetir = 0, "
                             "Segundos = 3"));
    AmpliaConfiguracionCw(b, 1);
    AjustesCw a;
    LeeConfiguracionCw(b, 2, a);
    EXPECT_EQ(a.PuertoLlamadaCq, 0);
    EXPECT_TRUE(a.RtsLlamadaCq);
    EXPECT_FALSE(a.RepetirLlamadaCq);
    EXPECT_EQ(a.SegundosLlamadaCq, 0);
    EXPECT_EQ(a.MemoriaCq, kGenericoVextrel);
    EXPECT_TRUE(a.NumeroAbreviado);
    EXPECT_EQ(a.ppm, QStringLiteral("30"));

    // No row: the presets, the rest as it was.
    a.titulos[0] = QStringLiteral("antes");
    a.PuertoDigital = 4;
    LeeConfiguracionCw(b, 9, a);
    EXPECT_FALSE(a.fila);
    EXPECT_EQ(a.ppm, QStringLiteral("24"));
    EXPECT_FALSE(a.NumeroAbreviado);
    EXPECT_EQ(a.MemoriaCq, QString());
    EXPECT_EQ(a.titulos[0], QStringLiteral("antes"));
    EXPECT_EQ(a.PuertoDigital, 4);
}

#include "rig/PuertosCom.h"

TEST(SondeoPuertos, UnaLineaPorPuerto)
{
    // Rig link on COM2, another program on COM4, COM1 .. COM4 present.
    const auto estado = [](int n) {
        if (n == 2 || n == 4)
            return QStringLiteral("En Uso");
        return n <= 4 ? QStringLiteral("Libre") : QStringLiteral("No Hay");
    };
    const QStringList l = rig::LineasPuertosCom(QString(), estado, true, 2);
    ASSERT_EQ(l.size(), 17);
    EXPECT_EQ(l[0], QString());
    EXPECT_EQ(l[1], QStringLiteral("COM1 Libre"));
    EXPECT_EQ(l[2], QStringLiteral("COM2 En Uso por CAT"));
    EXPECT_EQ(l[3], QStringLiteral("COM3 Libre"));
    EXPECT_EQ(l[4], QStringLiteral("COM4 En Uso"));
    EXPECT_EQ(l[5], QStringLiteral("COM5 No Hay"));
    EXPECT_EQ(l[16], QStringLiteral("COM16 No Hay"));
    // The rig mark needs a port that refuses to open as busy.
    const QStringList libre = rig::LineasPuertosCom(QStringLiteral("NINGUNO"), [](int) { return QStringLiteral("Libre"); },
                                               true, 3);
    EXPECT_EQ(libre[0], QStringLiteral("NINGUNO"));
    EXPECT_EQ(libre[3], QStringLiteral("COM3 Libre"));
    // Without a rig link every busy port is just in use.
    EXPECT_EQ(rig::LineasPuertosCom(QString(), estado, false, 2)[2], QStringLiteral("COM2 En Uso"));
}
