// The check of the entered own station and the order of the boxes.

#include "ownstation/CamposEstacion.h"
#include "ownstation/OrdenCampos.h"

#include <gtest/gtest.h>

using namespace ownstation;

namespace {

QStringList campos(const QString &indicativo, const QString &ultimoQso, const QString &hora,
                   const QString &ultimaQsl = {})
{
    QStringList c;
    for (int i = 0; i < 18; ++i)
        c << QString();
    c[cIndicativo] = indicativo;
    c[cNumeroUltimoQso] = ultimoQso;
    c[cHoraUtc] = hora;
    c[cNumeroUltimaQsl] = ultimaQsl;
    return c;
}

} // namespace

TEST(VerificaCamposEstacion, CasosDeLaComprobacion)
{
    struct Caso { QString indicativo, ultimo, hora, qsl; bool ok; int indice; QString texto; QString titulo; };
    const Caso casos[] = {
        {"EA1XYZ", "12", "-2", "", true, 0, "", ""},
        {"EA1XYZ", "", "", "", true, 0, "", ""},
        {"EA1XYZ", "0", "-23", "", true, 0, "", ""},
        {"EA1XYZ", "0", "23", "", true, 0, "", ""},
        {"   ", "0", "0", "", false, 0, "Este dato no se puede dejar en blanco", "Indicativo"},
        {"EA1XYZ", "x", "0", "", false, 10, "Error en FORMATO NUMERICO", "VERIFICAR NUMERO "},
        {"EA1XYZ", "0", "x", "", false, 15, "Error en FORMATO NUMERICO", "VERIFICAR NUMERO "},
        {"EA1XYZ", "0", "-24", "", false, 15, "Error en la hora UTC", "VERIFICAR HORA UTC"},
        {"EA1XYZ", "0", "24", "", false, 15, "Error en la hora UTC", "VERIFICAR HORA UTC"},
        {"EA1XYZ", "0", "23,6", "", false, 15, "Error en la hora UTC", "VERIFICAR HORA UTC"},
        // A lone sign is no number: it would be stored as nothing at all.
        {"EA1XYZ", "-", "0", "", false, 10, "Error en FORMATO NUMERICO", "VERIFICAR NUMERO "},
        {"EA1XYZ", "0", "-", "", false, 15, "Error en FORMATO NUMERICO", "VERIFICAR NUMERO "},
        {"EA1XYZ", "0", "0", "abc", false, 11, "Error en FORMATO NUMERICO", "VERIFICAR NUMERO "},
    };
    for (const Caso &k : casos) {
        QStringList c = campos(k.indicativo, k.ultimo, k.hora, k.qsl);
        const Verificacion v = VerificaCamposEstacion(c);
        SCOPED_TRACE((k.indicativo + "|" + k.ultimo + "|" + k.hora + "|" + k.qsl).toStdString());
        EXPECT_EQ(v.ok, k.ok);
        if (!k.ok) {
            EXPECT_EQ(v.indice, k.indice);
            EXPECT_EQ(v.aviso.texto, k.texto);
            EXPECT_EQ(v.aviso.titulo, k.titulo);
        }
    }
}

TEST(VerificaCamposEstacion, BlancosPasanComoCero)
{
    QStringList c = campos("EA1XYZ", " ", "");
    ASSERT_TRUE(VerificaCamposEstacion(c).ok);
    EXPECT_EQ(c[cNumeroUltimoQso], "0");
    EXPECT_EQ(c[cHoraUtc], "0");
}

TEST(OrdenCampos, CicloHaciaDelanteYAtras)
{
    const int ciclo[] = {0, 1, 2, 6, 5, 8, 7, 9, 3, 4, 20, 21, 10, 12, 13, 14, 15, 0};
    for (size_t i = 0; i + 1 < std::size(ciclo); ++i) {
        EXPECT_EQ(siguienteCampo(ciclo[i], false), ciclo[i + 1]) << ciclo[i];
        EXPECT_EQ(anteriorCampo(ciclo[i + 1], false), ciclo[i]) << ciclo[i + 1];
    }
    // Modifying: box 0 is out of the cycle.
    EXPECT_EQ(siguienteCampo(15, true), 1);
    EXPECT_EQ(anteriorCampo(1, true), 15);
    // Boxes outside the cycle still move on.
    EXPECT_EQ(siguienteCampo(11, false), 12);
    EXPECT_EQ(anteriorCampo(11, false), 10);
    EXPECT_EQ(siguienteCampo(19, false), 20);
    EXPECT_EQ(anteriorCampo(16, false), 15);
}
