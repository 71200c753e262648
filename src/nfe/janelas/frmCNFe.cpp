/*
 * Edits, for one operational unit at a time, the NF-e settings (regime, series, environment,
 * certificate path, IBS/CBS flag) and where the certificate's password is kept. carregar reads the
 * unit's issuer data and saved settings into the fields, then calls alteracoes().guardar() so that
 * only later edits count as changes. configuracaoDigitada turns the fields back into a
 * ConfiguracaoNFe. conferir, Gravar and Testar each pass that value to verificarConfiguracaoNFe
 * and use campoNaTela to turn a failing column into a widget and a label. The password may be in a
 * file beside the certificate, in the SenhasDaSessao singleton, or nowhere; atualizarSituacaoSenha
 * is called after every step that changes the path or those stores.
 */
#include "nfe/janelas/frmCNFe.h"

#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "nfe/assinatura/SenhaCertificado.h"
#include "nfe/configuracao/RegrasConfiguracaoNFe.h"
#include "nfe/janelas/frmSenhaCertificado.h"
#include "platform/system/Clock.h"
#include "platform/system/PrivateFiles.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::nfe {

namespace {
// Title of the dialog that reports a certificate that passed the test.
const QString kTituloCertificado = QStringLiteral("Certificado Digital");
}

frmCNFe::frmCNFe(QWidget* parent)
    : JanelaRegistro(janelas::frmCNFe, QStringLiteral("Configuração da NF-e (Unidade Operacional)"),
                     Opcao::PerguntarAoFechar | Opcao::EscapeSai | Opcao::Centralizar, parent)
{
    auto* grade = new QGridLayout;
    // Grid row counter, advanced after each row; CNPJ and IE share one row, at columns 0 and 2.
    int linha = 0;

    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("&Unidade Operacional"), this);
    cmbUnidade = new QComboBox(this);
    cmbUnidade->setObjectName(QStringLiteral("cmbUnidade"));
    linhaCampo(grade, linha++, 0, lblUnidade, cmbUnidade, 3);

    lblCNPJ = novoRotulo(QStringLiteral("lblCNPJ"), QStringLiteral("C.N.P.J."), this);
    txtCNPJ = novoCampo(QStringLiteral("txtCNPJ"), this);
    lblIE = novoRotulo(QStringLiteral("lblIE"), QStringLiteral("Inscrição Estadual"), this);
    txtIE = novoCampo(QStringLiteral("txtIE"), this);
    // CNPJ and IE come from the company's data for the unit and are only shown here: read-only,
    // skipped by Tab, with a tooltip saying where they are edited.
    for (QLineEdit* e : {txtCNPJ, txtIE}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setToolTip(QStringLiteral("Altere em Ferramentas / Configurações / Dados da Empresa (Unidade Operacional)"));
    }
    linhaCampo(grade, linha, 0, lblCNPJ, txtCNPJ);
    linhaCampo(grade, linha++, 2, lblIE, txtIE);

    lblCRT = novoRotulo(QStringLiteral("lblCRT"), QStringLiteral("&Regime (CRT)"), this);
    cmbCRT = new QComboBox(this);
    cmbCRT->setObjectName(QStringLiteral("cmbCRT"));
    // Each item carries its CRT code as data, so carregar selects the regime and
    // configuracaoDigitada reads it by code (findData/currentData), not by position.
    for (const int crt : {kCrtSimples, kCrtSimplesExcesso, kCrtNormal, kCrtMei})
        cmbCRT->addItem(nomeRegime(crt), crt);
    linhaCampo(grade, linha++, 0, lblCRT, cmbCRT, 3);

    lblSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("&Série da NF-e"), this);
    // At most three numeric digits, in line with the 0 to 999 tooltip; the field can still be left
    // empty, which configuracaoDigitada turns into -1.
    txtSerie = novoCampo(QStringLiteral("txtSerie"), this, {.maximo = 3, .numero = true, .larguraMaxima = 60, .enterAvanca = true});
    txtSerie->setToolTip(QStringLiteral("Número de 0 a 999"));
    linhaCampo(grade, linha++, 0, lblSerie, txtSerie);

    fraAmbiente = new QGroupBox(QStringLiteral("Ambiente"), this);
    fraAmbiente->setObjectName(QStringLiteral("fraAmbiente"));
    optHomologacao = new QRadioButton(QStringLiteral("&Homologação (testes, sem valor fiscal)"), fraAmbiente);
    optHomologacao->setObjectName(QStringLiteral("optHomologacao"));
    optProducao = new QRadioButton(QStringLiteral("&Produção"), fraAmbiente);
    optProducao->setObjectName(QStringLiteral("optProducao"));
    auto* ambientes = new QHBoxLayout(fraAmbiente);
    ambientes->addWidget(optHomologacao);
    ambientes->addWidget(optProducao);
    ambientes->addStretch();
    grade->addWidget(fraAmbiente, linha++, 0, 1, 4);

    lblCertificado = novoRotulo(QStringLiteral("lblCertificado"), QStringLiteral("&Certificado A1"), this);
    txtCertificado = novoCampo(QStringLiteral("txtCertificado"), this, {.maximo = 255, .enterAvanca = true});
    txtCertificado->setToolTip(QStringLiteral("Arquivo do certificado digital A1 (.pfx ou .p12)"));
    btnProcurarCertificado = new QToolButton(this);
    btnProcurarCertificado->setObjectName(QStringLiteral("btnProcurarCertificado"));
    btnProcurarCertificado->setText(QStringLiteral("..."));
    btnProcurarCertificado->setToolTip(QStringLiteral("Procurar o arquivo do certificado digital"));
    btnTestarCertificado = novoBotao(QStringLiteral("btnTestarCertificado"), QStringLiteral("&Testar Certificado"), this);
    auto* certificado = new QHBoxLayout;
    certificado->addWidget(txtCertificado, 1);
    certificado->addWidget(btnProcurarCertificado);
    certificado->addWidget(btnTestarCertificado);
    grade->addWidget(lblCertificado, linha, 0);
    grade->addLayout(certificado, linha++, 1, 1, 3);
    // The buddy makes the label's &C shortcut move focus to the path field.
    lblCertificado->setBuddy(txtCertificado);

    chkGerarIBSCBS = novaCaixa(QStringLiteral("chkGerarIBSCBS"), QStringLiteral("Gerar grupo &IBS/CBS"), this);
    chkGerarIBSCBS->setToolTip(QStringLiteral("Cada item leva o IBS e a CBS da reforma tributária, às alíquotas de teste "
                                              "de 2026 (CBS 0,9 %, IBS 0,1 %), sem somá-los ao total da nota"));
    grade->addWidget(chkGerarIBSCBS, linha++, 1, 1, 3);
    // The field columns take the extra width; the label columns keep their size.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    fraSenha = new QGroupBox(QStringLiteral("Senha do Certificado"), this);
    fraSenha->setObjectName(QStringLiteral("fraSenha"));
    lblSituacaoSenha = new QLabel(fraSenha);
    lblSituacaoSenha->setObjectName(QStringLiteral("lblSituacaoSenha"));
    lblSituacaoSenha->setWordWrap(true);
    btnGuardarSenha = novoBotao(QStringLiteral("btnGuardarSenha"), QStringLiteral("Guardar em &Arquivo"), fraSenha);
    btnGuardarSenha->setToolTip(QStringLiteral("Guarda a senha num arquivo ao lado do certificado, que só o seu usuário "
                                               "do sistema pode ler; as NF-e deixam de pedi-la"));
    btnEsquecerSenha = novoBotao(QStringLiteral("btnEsquecerSenha"), QStringLiteral("&Esquecer Senha"), fraSenha);
    btnEsquecerSenha->setToolTip(QStringLiteral("Apaga a senha da memória e o arquivo que a guarda"));
    auto* senha = new QVBoxLayout(fraSenha);
    senha->addWidget(lblSituacaoSenha);
    auto* botoesSenha = new QHBoxLayout;
    botoesSenha->addStretch();
    botoesSenha->addWidget(btnGuardarSenha);
    botoesSenha->addWidget(btnEsquecerSenha);
    senha->addLayout(botoesSenha);

    QHBoxLayout* botoes = montarBotoes(this);
    // Settings are never deleted from this window: Excluir is hidden and its slot does nothing.
    btnExcluir->setVisible(false);
    btnLimpar->setToolTip(QStringLiteral("Desfaz o que foi digitado e relê a configuração gravada"));

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addWidget(fraSenha);
    corpo->addStretch();
    corpo->addLayout(botoes);
    setMinimumWidth(640);

    // Each combo item holds the unit id as data, which unidadeAtual reads back.
    const Lido<QList<EmitenteDaUnidade>> unidades = lerUnidades(bancoAtual());
    if (!unidades)
        mostrarResultado(unidades.resultado());
    for (const EmitenteDaUnidade& u : *unidades)
        cmbUnidade->addItem(u.nome, u.unidade);
    // Starts on the session's unit, which escolherUnidade also loads; when that unit is not
    // listed, the first one is selected instead. carregar then runs in every case, so the fields
    // and the change snapshot are set even with an empty list, where unidadeAtual() yields 0.
    if (!escolherUnidade(unidadeOperacionalAtual()) && cmbUnidade->count() > 0)
        cmbUnidade->setCurrentIndex(0);
    carregar();

    // activated fires only on the user's choice, not on setCurrentIndex; choosing a unit rereads
    // its settings, and any unsaved edits to the previous unit are replaced.
    connect(cmbUnidade, &QComboBox::activated, this, [this] { carregar(); });
    // Each field is checked as soon as it is left, and only its own label is marked.
    connect(txtSerie, &QLineEdit::editingFinished, this, [this] { conferir(QStringLiteral("SerieNFe")); });
    // The password status depends on the typed path, so it is refreshed along with it.
    connect(txtCertificado, &QLineEdit::editingFinished, this, [this] {
        conferir(QStringLiteral("CaminhoCertificado"));
        atualizarSituacaoSenha();
    });
    connect(cmbCRT, &QComboBox::activated, this, [this] { conferir(QStringLiteral("CRT")); });
    connect(btnProcurarCertificado, &QToolButton::clicked, this, &frmCNFe::btnProcurarCertificado_Click);
    connect(btnTestarCertificado, &QPushButton::clicked, this, &frmCNFe::btnTestarCertificado_Click);
    connect(btnGuardarSenha, &QPushButton::clicked, this, &frmCNFe::btnGuardarSenha_Click);
    connect(btnEsquecerSenha, &QPushButton::clicked, this, &frmCNFe::btnEsquecerSenha_Click);
}

// With no item selected, currentData() is invalid and this returns 0.
qint64 frmCNFe::unidadeAtual() const { return cmbUnidade->currentData().toLongLong(); }

bool frmCNFe::escolherUnidade(qint64 unidade)
{
    // Returns false, leaving the selection and the fields unchanged, when no item holds that unit
    // id.
    const int i = cmbUnidade->findData(unidade);
    if (i < 0)
        return false;
    cmbUnidade->setCurrentIndex(i);
    carregar();
    return true;
}

void frmCNFe::carregar()
{
    // The status bar and the label marks are reset first, so nothing flagged for the previous unit
    // stays flagged.
    gfExibirMensagemStatus(QString());
    for (QWidget* l : std::initializer_list<QWidget*>{lblCRT, lblSerie, lblCertificado, fraAmbiente})
        marcarRotuloValido(l);
    const qint64 unidade = unidadeAtual();
    const Lido<std::optional<EmitenteDaUnidade>> emitente = lerEmitenteDaUnidade(bancoAtual(), unidade);
    const Lido<std::optional<ConfiguracaoNFe>> lida = lerConfiguracaoNFe(bancoAtual(), unidade);
    // If either read fails, the first failure is shown but the fields are still filled: the issuer
    // fields from whatever was read, the settings from the defaults below.
    if (!emitente || !lida)
        mostrarResultado(!emitente ? emitente.resultado() : lida.resultado());
    txtCNPJ->setText(emitente && emitente->has_value() ? gfFormatarCPFCNPJ((*emitente)->cnpj, 2) : QString());
    const QString ie = emitente && emitente->has_value() ? (*emitente)->ie : QString();
    // The field is read-only here, so an empty registration is only signalled, by the placeholder
    // text and the invalid label mark.
    txtIE->setText(ie.isEmpty() ? QStringLiteral("(não informada)") : ie);
    if (ie.isEmpty())
        marcarRotuloInvalido(lblIE);
    else
        marcarRotuloValido(lblIE);
    // A unit without settings starts in homologação, series 1, the regime to be chosen.
    ConfiguracaoNFe c;
    c.unidade = unidade;
    c.crt = 0;
    if (lida && lida->has_value())
        c = **lida;
    // findData returns -1 when no item has code c.crt, which leaves the regime unselected;
    // configuracaoDigitada then reads crt back as 0.
    cmbCRT->setCurrentIndex(cmbCRT->findData(c.crt));
    txtSerie->setText(QString::number(c.serie));
    optHomologacao->setChecked(c.ambiente == Ambiente::Homologacao);
    optProducao->setChecked(c.ambiente == Ambiente::Producao);
    // The path is stored with '/' separators and shown with the platform's own;
    // configuracaoDigitada converts it back.
    txtCertificado->setText(QDir::toNativeSeparators(c.caminhoCertificado));
    chkGerarIBSCBS->setChecked(c.gerarIBSCBS);
    atualizarSituacaoSenha();
    // Taken after every field is set, so the values just loaded are the baseline that later edits
    // are compared with when closing asks about changes.
    alteracoes().guardar();
}

ConfiguracaoNFe frmCNFe::configuracaoDigitada() const
{
    ConfiguracaoNFe c;
    c.unidade = unidadeAtual();
    // With no regime selected, crt is 0.
    c.crt = cmbCRT->currentIndex() >= 0 ? cmbCRT->currentData().toInt() : 0;
    bool numero = false;
    const QString serie = txtSerie->text().trimmed();
    c.serie = serie.toInt(&numero);
    // Text that does not parse as a whole number becomes -1, so verificarConfiguracaoNFe sees an
    // invalid series rather than 0: " 12 " gives 12, "" gives -1.
    if (!numero || serie.isEmpty())
        c.serie = -1;
    // With neither button checked, the environment counts as homologação.
    c.ambiente = optProducao->isChecked() ? Ambiente::Producao : Ambiente::Homologacao;
    c.caminhoCertificado = QDir::fromNativeSeparators(txtCertificado->text().trimmed());
    c.gerarIBSCBS = chkGerarIBSCBS->isChecked();
    return c;
}

CampoNaTela frmCNFe::campoNaTela(const QString& coluna) const
{
    // Maps a column named in a Resultado to the widget to focus and the label to mark. Ambiente
    // focuses the first radio button and marks the group box. Senha has no field of its own, so it
    // points at the certificate path. An unknown column gives an empty CampoNaTela.
    if (coluna == u"CRT")
        return {cmbCRT, lblCRT};
    if (coluna == u"SerieNFe")
        return {txtSerie, lblSerie};
    if (coluna == u"Ambiente")
        return {optHomologacao, fraAmbiente};
    if (coluna == u"CaminhoCertificado" || coluna == u"Senha")
        return {txtCertificado, lblCertificado};
    return {};
}

void frmCNFe::conferir(const QString& coluna)
{
    // The whole typed configuration is validated, but only this column's label is marked. If the
    // first problem reported is in another column, this label is marked valid, and that problem
    // shows when its own field is left or on Gravar.
    const CampoNaTela campo = campoNaTela(coluna);
    const Resultado r = verificarConfiguracaoNFe(configuracaoDigitada());
    if (r.ok() || r.campo != coluna) {
        marcarRotuloValido(campo.rotulo);
        return;
    }
    marcarRotuloInvalido(campo.rotulo);
    gfExibirMensagemStatus(r.mensagem);
}

void frmCNFe::btnGravar_Click()
{
    // Validation comes before the confirmation question, so nothing is asked while a field is
    // wrong; mostrarResultado uses campoNaTela to focus and mark the failing field.
    const ConfiguracaoNFe c = configuracaoDigitada();
    if (const Resultado r = verificarConfiguracaoNFe(c); !r.ok()) {
        mostrarResultado(r, [this](const QString& coluna) { return campoNaTela(coluna); });
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Resultado r;
    {
        Ampulheta ampulheta;
        r = gravarConfiguracaoNFe(contextoDaSessao(permissao()), c);
    }
    if (!r.ok()) {
        // A failure from the write may also name a column; it is mapped to its widget just like a
        // validation failure.
        const CampoNaTela campo = campoNaTela(r.campo);
        mostrarGravacao(r, campo.campo, campo.rotulo);
        return;
    }
    mostrarGravacao(r);
    // After a successful write, the saved values become the unchanged state, so closing does not
    // ask.
    alteracoes().guardar();
}

void frmCNFe::btnLimpar_Click()
{
    // Discards the edits by rereading the stored settings of the selected unit.
    carregar();
    cmbCRT->setFocus();
}

void frmCNFe::btnProcurarCertificado_Click()
{
    const QString atual = txtCertificado->text().trimmed();
    // The dialog opens in the folder of the typed path, or in the home folder when no path is
    // typed.
    const QString arquivo = dialogs().openFileName(QStringLiteral("Certificado Digital A1"),
                                                   atual.isEmpty() ? QDir::homePath() : QFileInfo(atual).absolutePath(),
                                                   QStringLiteral("Certificado A1 (*.pfx *.p12)"));
    // An empty result leaves the field as it was.
    if (arquivo.isEmpty())
        return;
    txtCertificado->setText(QDir::toNativeSeparators(arquivo));
    conferir(QStringLiteral("CaminhoCertificado"));
    atualizarSituacaoSenha();
}

std::optional<QString> frmCNFe::senhaParaUsar()
{
    const QString caminho = configuracaoDigitada().caminhoCertificado;
    // A password file beside the certificate comes first; if it exists but cannot be read, the
    // error is shown and nullopt is returned, with no fallback to the session or the prompt.
    if (senhaEmArquivo(caminho)) {
        const Lido<QString> guardada = senhaGuardada(caminho);
        if (guardada)
            return *guardada;
        mostrarResultado(Resultado::recusado(QString(), guardada.erro()));
        return std::nullopt;
    }
    // Next comes the password typed earlier in this session, and only then the prompt, whose
    // result is returned as is.
    if (const std::optional<QString> daSessao = SenhasDaSessao::instancia().senha(caminho))
        return daSessao;
    return pedirSenhaNaTela(caminho, this)(QString());
}

void frmCNFe::btnTestarCertificado_Click()
{
    const ConfiguracaoNFe c = configuracaoDigitada();
    // An empty path gets its own message because the test needs a file, whatever
    // verificarConfiguracaoNFe allows; otherwise the validation failure is shown the way Gravar
    // shows it.
    if (c.caminhoCertificado.isEmpty() || !verificarConfiguracaoNFe(c).ok()) {
        const Resultado r = c.caminhoCertificado.isEmpty()
                                ? Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                                      QStringLiteral("Escolha o arquivo do certificado digital (A1)."))
                                : verificarConfiguracaoNFe(c);
        mostrarResultado(r, [this](const QString& coluna) { return campoNaTela(coluna); });
        return;
    }
    const std::optional<QString> senha = senhaParaUsar();
    // With no password (the prompt gave none, or the file read failed and was already reported),
    // the test ends quietly.
    if (!senha)
        return;
    CertificadoA1 lido;
    Resultado r;
    {
        Ampulheta ampulheta;
        // lido is examined below whether or not r succeeded.
        r = experimentarCertificado(bancoAtual(), c.unidade, c.caminhoCertificado, *senha, clock().now(), &lido);
    }
    // A non-empty pkcs12 is taken as proof that the password opened the file, so the password is
    // kept for the session even when the test then fails for another reason; a password already in
    // a file is not also kept in memory.
    if (!lido.pkcs12.isEmpty() && !senhaEmArquivo(c.caminhoCertificado))
        SenhasDaSessao::instancia().guardar(c.caminhoCertificado, *senha); // it opened the file
    atualizarSituacaoSenha();
    if (!r.ok()) {
        // When the certificate was read, its description follows the error, so the user sees which
        // certificate failed.
        if (!lido.pkcs12.isEmpty())
            r.mensagem += QStringLiteral("\n\n") + descricaoCertificado(lido);
        marcarRotuloInvalido(lblCertificado);
        // The campo is cleared so the message is not tied to a field; the label was already marked
        // by hand.
        r.campo.clear();
        mostrarResultado(r);
        return;
    }
    marcarRotuloValido(lblCertificado);
    gfExibirMensagemStatus(QStringLiteral("O certificado digital pode assinar as NF-e desta unidade."));
    dialogs().message(descricaoCertificado(lido) + QStringLiteral("\n\nO certificado digital pode assinar as NF-e desta unidade."),
                      kTituloCertificado, DialogIcon::Information);
}

void frmCNFe::btnGuardarSenha_Click()
{
    const QString caminho = configuracaoDigitada().caminhoCertificado;
    // The password file goes beside the certificate, so the path must name an existing regular
    // file.
    if (caminho.isEmpty() || pathKind(caminho) != PathKind::RegularFile) {
        mostrarResultado(Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                             QStringLiteral("Escolha o arquivo do certificado digital (A1).")),
                         txtCertificado, lblCertificado);
        return;
    }
    if (!confirmar(QStringLiteral("Guardar a senha do certificado no arquivo %1, que só o seu usuário do sistema "
                                  "pode ler ? As NF-e deixarão de pedi-la.")
                       .arg(QDir::toNativeSeparators(caminhoSenha(caminho)))))
        return;
    // A password already typed in this session is reused; otherwise one is asked for, and if none
    // is given the action stops here.
    std::optional<QString> senha = SenhasDaSessao::instancia().senha(caminho);
    if (!senha)
        senha = pedirSenhaNaTela(caminho, this)(QString());
    if (!senha)
        return;
    const Resultado r = guardarSenhaEmArquivo(caminho, *senha);
    // The status is refreshed whether or not the write succeeded.
    atualizarSituacaoSenha();
    if (!r.ok()) {
        mostrarResultado(r, txtCertificado, lblCertificado);
        return;
    }
    // Once the password is in the file, the session copy is dropped; senhaParaUsar reads the file
    // first in any case.
    SenhasDaSessao::instancia().esquecer(caminho);
    gfExibirMensagemStatus(QStringLiteral("A senha do certificado foi guardada em %1.")
                               .arg(QDir::toNativeSeparators(caminhoSenha(caminho))));
}

void frmCNFe::btnEsquecerSenha_Click()
{
    const QString caminho = configuracaoDigitada().caminhoCertificado;
    // There is nothing to forget without a path; atualizarSituacaoSenha keeps the button disabled
    // then as well.
    if (caminho.isEmpty())
        return;
    // The question mentions the password file only when one exists, since only then is a file
    // deleted.
    const QString pergunta =
        senhaEmArquivo(caminho)
            ? QStringLiteral("Esquecer a senha do certificado ? O arquivo %1, que a guarda, será apagado e a próxima "
                             "NF-e vai pedi-la.")
                  .arg(QDir::toNativeSeparators(caminhoSenha(caminho)))
            : QStringLiteral("Esquecer a senha do certificado ? A próxima NF-e vai pedi-la.");
    if (!confirmar(pergunta))
        return;
    const Resultado r = esquecerSenha(caminho);
    atualizarSituacaoSenha();
    // mostrarResultado returns whether r succeeded; a failure has already been reported.
    if (!mostrarResultado(r))
        return;
    gfExibirMensagemStatus(QStringLiteral("A senha do certificado foi esquecida."));
}

void frmCNFe::atualizarSituacaoSenha()
{
    // Uses the path as typed, not as saved, so the status follows the field before Gravar.
    const QString caminho = configuracaoDigitada().caminhoCertificado;
    QString texto;
    // Same precedence as senhaParaUsar: the file, then the session, then nothing.
    if (caminho.isEmpty())
        texto = QStringLiteral("Escolha o arquivo do certificado para guardar ou esquecer a sua senha.");
    else if (senhaEmArquivo(caminho))
        texto = QStringLiteral("Guardada no arquivo %1, que só o seu usuário do sistema pode ler.")
                    .arg(QDir::toNativeSeparators(caminhoSenha(caminho)));
    else if (SenhasDaSessao::instancia().senha(caminho))
        texto = QStringLiteral("Digitada nesta sessão: fica na memória até o programa ser fechado.");
    else
        texto = QStringLiteral("Não guardada: será pedida na primeira NF-e de cada sessão.");
    lblSituacaoSenha->setText(texto);
    const bool temCaminho = !caminho.isEmpty();
    // Guardar needs a path and no password file yet; Esquecer needs something to forget, either in
    // the file or in the session.
    btnGuardarSenha->setEnabled(temCaminho && !senhaEmArquivo(caminho));
    btnEsquecerSenha->setEnabled(temCaminho
                                 && (senhaEmArquivo(caminho) || SenhasDaSessao::instancia().senha(caminho).has_value()));
}

} // namespace tarvelune::nfe
