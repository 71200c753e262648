/*
 * Builds the captions and status-bar texts of the main window from plain values. Only
 * tituloSistemaAtual reads the session. The status-bar pieces carry a blank on each side.
 */
#include "shell/mainwindow/MainWindowTexts.h"

#include "common/session/Session.h"
#include "shell/startup/WorkingDay.h"

namespace tarvelune {

QString tituloSistemaAtual()
{
    const QString titulo = sessao().tituloSistema;
    // An empty session title, as before one is read, falls back to Session::tituloSistemaPadrao.
    return titulo.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : titulo;
}

QString tituloJanelaPrincipal(const QString& tituloSistema, int versaoBase)
{
    // The version is zero-padded to at least three digits: 68 gives "068" and 5 gives "005". The
    // width is a minimum, so 1234 stays "1234".
    return QStringLiteral("Zelvarin ") + tituloSistema + QStringLiteral(" - Versão 1.")
        + QStringLiteral("%1").arg(versaoBase, 3, 10, QLatin1Char('0'));
}

QString legendaSobre(const QString& tituloSistema)
{
    return QStringLiteral("Sobre o Zelvarin ") + tituloSistema;
}

QString textoAtividades(const QString& tipoEmpresa)
{
    QString texto;
    // Digits are tested with contains, so order and repeats do not matter: "321" and "1123" both
    // give the same text as "123".
    if (tipoEmpresa.contains(u'1'))
        texto += QStringLiteral(" Indústria,");
    if (tipoEmpresa.contains(u'2'))
        texto += QStringLiteral(" Comércio,");
    if (tipoEmpresa.contains(u'3'))
        texto += QStringLiteral(" Serviço,");
    if (tipoEmpresa.contains(u'4'))
        texto += QStringLiteral(" Venda Balcão,");
    if (texto.isEmpty())
        return {};
    // For "123" the text is " Indústria, Comércio, Serviço,". Chopping and trimming give
    // "Indústria, Comércio, Serviço", and the last comma then becomes " e", giving "Indústria,
    // Comércio e Serviço". With one activity no comma is left, so nothing is replaced.
    texto.chop(1); // the final comma
    texto = texto.trimmed();
    const qsizetype ultimaVirgula = texto.lastIndexOf(u',');
    if (ultimaVirgula >= 0)
        texto.replace(ultimaVirgula, 1, QStringLiteral(" e"));
    return u' ' + texto + u' ';
}

QString textoUsuario(const QString& nomeUsuario)
{
    return u' ' + nomeUsuario + u' ';
}

QString textoDataHora(const QDate& dataJornada, const QDateTime& agora)
{
    return u' ' + dataJornada.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
        + agora.time().toString(QStringLiteral("hh:mm")) + u' ';
}

QString dicaDataHora(const QDate& dataJornada)
{
    return u' ' + dataPorExtenso(dataJornada) + u' ';
}

bool periodoBoasFestas(const QDate& dataJornada)
{
    // "MM/dd" is zero-padded, so comparing the text orders dates within a year correctly in any
    // year: "12/05" falls outside the range and "12/20" falls inside it.
    const QString mesDia = dataJornada.toString(QStringLiteral("MM/dd"));
    return mesDia >= QLatin1String("12/20") && mesDia <= QLatin1String("12/31");
}

bool jornadaMudou(const QDate& hoje, const QDate& dataJornada)
{
    const QString formato = QStringLiteral("yyyy/MM/dd");
    return hoje.toString(formato) != dataJornada.toString(formato);
}

} // namespace tarvelune
