#include "logbook/BandaAdif.h"

#include <cmath>
#include <iterator>

namespace logbook {

namespace {

struct Fija {
    const char *banda;
    const char *etiqueta;
};

// The log book's own table, in its order: the first exact match wins.
constexpr Fija kFijas[] = {
    {"1.8", "160M"}, {"3.5", "80M"},  {"7", "40M"},    {"10", "30M"},    {"14", "20M"},
    {"18", "17M"},   {"21", "15M"},   {"24", "12M"},   {"28", "10M"},    {"50", "6M"},
    {"144", "2M"},   {"432", "70CM"}, {"1296", "23CM"}, {"902", "33CM"}, {"2300", "13CM"},
};

struct Rango {
    double desde;   // MHz, inclusive
    double hasta;
    const char *etiqueta;
};

// The band enumeration of the ADIF standard.
constexpr Rango kRangos[] = {
    {0.1357, 0.1378, "2190M"}, {0.472, 0.479, "630M"},     {0.501, 0.504, "560M"},
    {1.8, 2.0, "160M"},        {3.5, 4.0, "80M"},          {5.06, 5.45, "60M"},
    {7.0, 7.3, "40M"},         {10.1, 10.15, "30M"},       {14.0, 14.35, "20M"},
    {18.068, 18.168, "17M"},   {21.0, 21.45, "15M"},       {24.89, 24.99, "12M"},
    {28.0, 29.7, "10M"},       {40.0, 45.0, "8M"},         {50.0, 54.0, "6M"},
    {54.000001, 69.9, "5M"},   {70.0, 71.0, "4M"},         {144.0, 148.0, "2M"},
    {222.0, 225.0, "1.25M"},   {420.0, 450.0, "70CM"},     {902.0, 928.0, "33CM"},
    {1240.0, 1300.0, "23CM"},  {2300.0, 2450.0, "13CM"},   {3300.0, 3500.0, "9CM"},
    {5650.0, 5925.0, "6CM"},   {10000.0, 10500.0, "3CM"},  {24000.0, 24250.0, "1.25CM"},
    {47000.0, 47200.0, "6MM"}, {75500.0, 81000.0, "4MM"},  {119980.0, 123000.0, "2.5MM"},
    {134000.0, 149000.0, "2MM"}, {241000.0, 250000.0, "1MM"}, {300000.0, 7500000.0, "SUBMM"},
};

} // namespace

QString etiquetaBandaAdif(const QString &banda)
{
    for (const Fija &f : kFijas)
        if (banda == QLatin1String(f.banda))
            return QString::fromLatin1(f.etiqueta);

    QString numero = banda.trimmed();
    numero.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double mhz = numero.toDouble(&ok);
    if (!ok || !(mhz > 0))
        return {};
    for (const Rango &r : kRangos)
        if (mhz >= r.desde && mhz <= r.hasta)
            return QString::fromLatin1(r.etiqueta);
    if (mhz == std::floor(mhz))
        for (const Rango &r : kRangos)
            if (std::floor(r.desde) == mhz)
                return QString::fromLatin1(r.etiqueta);
    return {};
}

} // namespace logbook
