#include "platform/ui/TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool cargaTraduccionesQt(QCoreApplication &app)
{
    // "qt_es" gathers the catalogues of every Qt module installed.
    auto *qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return app.installTranslator(qt);
}

} // namespace ui
