/*
 * A record window built from a DescricaoCadastro, covering one register's load, save and delete.
 * The constructor turns the description's fields into controls, filing each control, its label,
 * its option group and its search button under the field's column. Reading (valores), filling
 * (definirValor), checking (verificarCampo) and resetting (limpar) all use those column keys.
 * Choosing an entry in cmbDescricao loads the record through m_regras, fills the fields and the
 * complements, then snapshots the values so temAlteracoes can compare against them. Saving runs
 * the field, duplicate and complement checks, asks for confirmation and writes once through
 * m_regras.gravar. Deleting first asks m_regras who still uses the key, and both actions end in
 * limpar, which returns to a new record with key 0.
 */
#include "registers/pattern/frmCadastro.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/BrNumber.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/money/Dinheiro.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/TextWidths.h"
#include "platform/ui/Dialogs.h"
#include "registers/pattern/ComplementoCadastro.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QRegularExpression>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmCadastro::frmCadastro(DescricaoCadastro descricao, QWidget* parent)
    : JanelaRegistro(descricao.janela, descricao.titulo,
                     Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent)
    , m_regras(std::move(descricao))
{
    // painelPadrao holds the fields and the button row as one widget, so montarComplementos can
    // later move it whole into the first tab page.
    painelPadrao = new QWidget(this);
    auto* corpoPadrao = new QVBoxLayout(painelPadrao);
    corpoPadrao->setContentsMargins(0, 0, 0, 0);

    fraDados = new QGroupBox(painelPadrao);
    fraDados->setObjectName(QStringLiteral("fraDados"));
    auto* grade = new QGridLayout(fraDados);
    lblDescricao = novoRotulo(QStringLiteral("lblDescricao"), this->descricao().legendaDescricao, fraDados);
    cmbDescricao = new ListaPesquisa(fraDados);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->setMinimumWidth(320);
    lblDescricao->setBuddy(cmbDescricao);
    grade->addWidget(lblDescricao, 0, 0);
    grade->addWidget(cmbDescricao, 0, 1, 1, 2);
    // montarCampos starts at row 1 because row 0 of the grid holds the description label and list.
    montarCampos(grade);
    corpoPadrao->addWidget(fraDados);

    corpoPadrao->addLayout(montarBotoes(painelPadrao));

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(painelPadrao);
    areaExtra = new QVBoxLayout;
    corpo->addLayout(areaExtra);
    // This must run after painelPadrao is in corpo, because a paged complement removes it from
    // there to wrap it in a tab widget.
    montarComplementos(corpo);

    connect(cmbDescricao, &ListaPesquisa::abrindo, this, &frmCadastro::cmbDescricao_DropDown);
    connect(cmbDescricao, &ListaPesquisa::escolhida, this, &frmCadastro::cmbDescricao_Click);
    // Enter saves, unless the entry shown was reached with the arrows: then it loads it, as F5 does.
    aoPressionarEnter(cmbDescricao, [this] {
        if (cmbDescricao->entradaPorSetas()) {
            cmbDescricao->escolherAtual();
            return true;
        }
        return gfEnterAcionaBotao(btnGravar, Qt::Key_Return);
    });
    selecionarTextoAoFocar(cmbDescricao);
    // ligarEnterDosCampos comes after montarBotoes, which supplies btnGravar, and after
    // montarComplementos, which fills m_molduras; both decide where Enter and Tab go from the last
    // field.
    ligarEnterDosCampos();

    // limpar sets every field to its starting value and takes the first snapshot, so a freshly
    // opened window reports no changes.
    limpar();
}

void frmCadastro::montarComplementos(QVBoxLayout* corpo)
{
    // criarComplementos picks the complements by the window's name; an empty result leaves the
    // window with its own fields only.
    m_complementos = criarComplementos(descricao().janela, this);
    for (ComplementoCadastro* complemento : std::as_const(m_complementos)) {
        connect(complemento, &ComplementoCadastro::gravar, this, &frmCadastro::btnGravar_Click);
        if (!complemento->emPagina()) {
            // A frame: below the fields, before the buttons, and visited after the fields.
            static_cast<QVBoxLayout*>(painelPadrao->layout())->insertWidget(1, complemento);
            m_molduras.append(complemento);
            continue;
        }
        // The register's own fields become the first page.
        if (!tabCadastro) {
            // The tab widget is made only when the first paged complement appears; until then the
            // window has no tabs and tabCadastro stays null, which limpar and
            // verificarComplementos test.
            tabCadastro = new QTabWidget(this);
            tabCadastro->setObjectName(QStringLiteral("tabCadastro"));
            corpo->removeWidget(painelPadrao);
            tabCadastro->addTab(painelPadrao, descricao().titulo);
            corpo->insertWidget(0, tabCadastro);
        }
        tabCadastro->addTab(complemento, complemento->titulo());
        // Only pages get sair wired to the window's exit; frames connect only gravar.
        connect(complemento, &ComplementoCadastro::sair, this, &frmCadastro::btnSair_Click);
    }
}

void frmCadastro::montarCampos(QGridLayout* grade)
{
    // Each field takes its own grid row, counting from 1 in the description's order.
    int linha = 1;
    for (const CampoCadastro& campo : descricao().campos) {
        QWidget* controle = nullptr;
        QWidget* rotulo = nullptr;
        switch (campo.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Numero: {
            auto* edit = new QLineEdit(fraDados);
            // A text field takes no more than its column holds.
            const int largura = campo.tipo == TipoCampo::Texto ? textWidth(descricao().tabela, campo.coluna) : 0;
            // An explicit maximoDigitado wins over the column width: maximoDigitado 10 on a
            // 60-character column limits typing to 10; with maximoDigitado 0 the limit is 60.
            if (campo.maximoDigitado > 0)
                edit->setMaxLength(campo.maximoDigitado);
            else if (largura > 0)
                edit->setMaxLength(largura);
            edit->setPlaceholderText(campo.exemplo);
            if (campo.tipo == TipoCampo::Numero)
                edit->setAlignment(Qt::AlignRight);
            controle = edit;
            break;
        }
        case TipoCampo::Memo: {
            auto* memo = new QPlainTextEdit(fraDados);
            memo->setTabChangesFocus(true);
            memo->setMaximumHeight(90);
            controle = memo;
            break;
        }
        case TipoCampo::Data:
            controle = new CampoData(fraDados);
            break;
        case TipoCampo::Lista: {
            auto* lista = new ListaPesquisa(fraDados, !campo.lista.fixa);
            // campo is captured by value because the lambda runs on later list openings, long
            // after this loop's reference is gone.
            connect(lista, &ListaPesquisa::abrindo, this, [this, campo] { montarListaCampo(campo); });
            controle = lista;
            break;
        }
        case TipoCampo::Marcador:
            controle = new QCheckBox(campo.legenda, fraDados);
            // A check box shows its own caption, so it serves as its own label for checks and
            // colouring.
            rotulo = controle;
            break;
        case TipoCampo::Opcoes: {
            auto* moldura = new QGroupBox(campo.legenda, fraDados);
            // The group box takes the label's object name because it is the field's label; the
            // radio buttons get names built from the control name and the option index.
            moldura->setObjectName(campo.rotulo);
            auto* linhaOpcoes = new QHBoxLayout(moldura);
            auto* grupo = new QButtonGroup(moldura);
            for (const OpcaoCampo& opcao : campo.opcoes) {
                auto* botao = new QRadioButton(opcao.legenda, moldura);
                botao->setObjectName(nomeOpcao(campo.controle, opcao.indice));
                // The button id is the option's indice, which checkedId in valorDe and button() in
                // definirValor and limpar use to find the option.
                grupo->addButton(botao, opcao.indice);
                linhaOpcoes->addWidget(botao);
            }
            m_grupos.insert(campo.coluna, grupo);
            controle = moldura;
            rotulo = moldura;
            // A list that depends on the option is emptied when the option changes.
            connect(grupo, &QButtonGroup::idToggled, this, [this, coluna = campo.coluna](int, bool marcado) {
                if (!marcado)
                    return;
                for (const CampoCadastro& outro : descricao().campos)
                    if (outro.dependeDe == coluna)
                        if (auto* lista = qobject_cast<QComboBox*>(m_controles.value(outro.coluna)))
                            lista->clear();
            });
            break;
        }
        }
        // Option groups already took the label's name above, so only the other kinds are named
        // after the control.
        if (campo.tipo != TipoCampo::Opcoes)
            controle->setObjectName(campo.controle);
        // The column is the one key shared by m_controles, m_rotulos, m_grupos, m_botoesBusca and
        // the map from valores().
        m_controles.insert(campo.coluna, controle);

        // Check boxes and option groups carry their own caption and span all three grid columns,
        // with no separate label.
        if (campo.tipo == TipoCampo::Marcador || campo.tipo == TipoCampo::Opcoes) {
            grade->addWidget(controle, linha, 0, 1, 3);
        } else if (!campo.moldura.isEmpty()) {
            auto* moldura = new QGroupBox(campo.moldura, fraDados);
            moldura->setObjectName(campo.rotulo);
            auto* dentro = new QVBoxLayout(moldura);
            // The control moves into the frame, and the frame stands in as its label.
            controle->setParent(moldura);
            dentro->addWidget(controle);
            rotulo = moldura;
            grade->addWidget(moldura, linha, 0, 1, 3);
        } else {
            auto* label = novoRotulo(campo.rotulo, campo.legenda, fraDados);
            label->setBuddy(controle);
            rotulo = label;
            grade->addWidget(label, linha, 0);
            // The control spans columns 1 and 2, or only column 1 when a search button takes
            // column 2.
            grade->addWidget(controle, linha, 1, 1, campo.botaoBusca.isEmpty() ? 2 : 1);
            if (!campo.botaoBusca.isEmpty()) {
                auto* busca = new QToolButton(fraDados);
                busca->setObjectName(campo.botaoBusca);
                busca->setText(QStringLiteral("..."));
                connect(busca, &QToolButton::clicked, this, [this, campo] { aoBuscar(campo); });
                m_botoesBusca.insert(campo.coluna, busca);
                grade->addWidget(busca, linha, 2);
            }
        }
        m_rotulos.insert(campo.coluna, rotulo);
        if (auto* edit = qobject_cast<QLineEdit*>(controle))
            selecionarTextoAoFocar(edit);
        ++linha;
    }
}

void frmCadastro::ligarEnterDosCampos()
{
    // Enter moves from field to field; in the last one it presses Gravar. A
    // text box of several lines keeps Enter for its new lines.
    const QList<CampoCadastro>& campos = descricao().campos;
    // ultimo is the last field that is not a Memo. When every field is a Memo, or there are no
    // fields, it stays -1 and Enter in a field never presses Gravar.
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos.at(i).tipo != TipoCampo::Memo)
            ultimo = i;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const CampoCadastro& campo = campos.at(i);
        if (campo.tipo == TipoCampo::Memo)
            continue;
        QList<QWidget*> alvos;
        if (campo.tipo == TipoCampo::Opcoes) {
            // Each radio button of an option group gets the Enter handling, since focus sits on a
            // button, not on the group box.
            for (QAbstractButton* opcao : m_grupos.value(campo.coluna)->buttons())
                alvos.append(opcao);
        } else {
            alvos.append(m_controles.value(campo.coluna));
        }
        for (QWidget* alvo : alvos) {
            // With a frame of another subsystem below, the last field leads to it.
            if (i == ultimo && m_molduras.isEmpty())
                enterAcionaBotao(alvo, btnGravar);
            else
                enterMoveParaProximo(alvo);
        }
        // With frames present, Tab runs from the last field through each frame in m_molduras order
        // and then to Gravar, instead of Enter pressing Gravar directly.
        if (i == ultimo && !m_molduras.isEmpty()) {
            QWidget* anterior = alvos.constLast();
            for (ComplementoCadastro* moldura : std::as_const(m_molduras)) {
                QWidget::setTabOrder(anterior, moldura);
                anterior = moldura;
            }
            QWidget::setTabOrder(anterior, btnGravar);
        }
    }
}

int frmCadastro::permissao() const
{
    // A register that is not controlled always gets permission 1, whatever the user's access; a
    // controlled one asks the base window.
    return descricao().controlado ? JanelaRegistro::permissao() : 1;
}

qint64 frmCadastro::registroAtual() const
{
    // The current record's key lives as a tag on cmbDescricao, not in a field of this class.
    return tagCampoId(cmbDescricao);
}

void frmCadastro::definirRegistroAtual(qint64 id)
{
    // Key 0, a new record, is stored as an empty tag rather than "0".
    definirTagCampo(cmbDescricao, id == 0 ? QVariant(QString()) : QVariant(QString::number(id)));
}

QVariant frmCadastro::valorDe(const CampoCadastro& campo) const
{
    QWidget* controle = m_controles.value(campo.coluna);
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo: {
        // Text is trimmed first, so blanks alone count as empty: "   " gives null, or "." when
        // pontoQuandoVazio is set.
        const QString texto = textoCampo(controle).trimmed();
        if (!texto.isEmpty())
            return texto;
        return campo.pontoQuandoVazio ? QVariant(QStringLiteral(".")) : QVariant();
    }
    case TipoCampo::Numero: {
        // Stored as typed, rounded once to the decimals shown; the DOUBLE
        // column holds exactly that decimal.
        const std::optional<Quantidade> numero = Quantidade::ler(textoCampo(controle), campo.decimais);
        return numero ? numero->paraVariant() : QVariant();
    }
    case TipoCampo::Data: {
        const auto data = static_cast<CampoData*>(controle)->data();
        return data ? QVariant(*data) : QVariant();
    }
    case TipoCampo::Lista: {
        auto* lista = static_cast<QComboBox*>(controle);
        const int indice = lista->currentIndex();
        // In an editable list whose typed text no longer matches the chosen entry, such as "Caix"
        // typed over "Caixa", the value is null rather than the old entry's key.
        if (indice < 0 || (lista->isEditable() && lista->itemText(indice).trimmed() != lista->currentText().trimmed()))
            return {};
        return lista->itemData(indice);
    }
    case TipoCampo::Marcador:
        return static_cast<QCheckBox*>(controle)->isChecked() ? 1 : 0;
    case TipoCampo::Opcoes: {
        // With no button checked, checkedId gives -1, no option has that indice, and the value is
        // null.
        const int marcada = m_grupos.value(campo.coluna)->checkedId();
        for (const OpcaoCampo& opcao : campo.opcoes)
            if (opcao.indice == marcada)
                return opcao.valor;
        return {};
    }
    }
    return {};
}

QVariantMap frmCadastro::valores() const
{
    QVariantMap mapa;
    // The description goes in trimmed and never null, as an empty string when nothing was typed.
    // This map feeds the save, the duplicate check and the change snapshot alike.
    mapa.insert(descricao().colunaDescricao, cmbDescricao->currentText().trimmed());
    for (const CampoCadastro& campo : descricao().campos)
        mapa.insert(campo.coluna, valorDe(campo));
    return mapa;
}

void frmCadastro::definirValor(const CampoCadastro& campo, const QVariant& valor)
{
    QWidget* controle = m_controles.value(campo.coluna);
    switch (campo.tipo) {
    case TipoCampo::Texto:
        // gfTextoPonto is the counterpart of storing "." for an empty text when pontoQuandoVazio
        // is set.
        static_cast<QLineEdit*>(controle)->setText(campo.pontoQuandoVazio ? gfTextoPonto(valor) : gfNuloTexto(valor));
        break;
    case TipoCampo::Memo:
        static_cast<QPlainTextEdit*>(controle)->setPlainText(campo.pontoQuandoVazio ? gfTextoPonto(valor)
                                                                                   : gfNuloTexto(valor));
        break;
    case TipoCampo::Numero:
        // The stored number is shown through Quantidade with the field's decimals, the same
        // rounding valorDe reads back.
        static_cast<QLineEdit*>(controle)->setText(
            valor.isNull() ? QString() : Quantidade::deVariant(valor, campo.decimais).formatar());
        break;
    case TipoCampo::Data:
        static_cast<CampoData*>(controle)->definirData(gfNuloData(valor));
        break;
    case TipoCampo::Lista: {
        auto* lista = static_cast<QComboBox*>(controle);
        if (valor.isNull()) {
            lista->clear();
            if (lista->isEditable())
                lista->setEditText(QString());
        } else {
            // The list is rebuilt around the stored key through gfMontarComboItem, so the text
            // shown comes from the list's table, not from the record.
            gfMontarComboItem(lista, m_rotulos.value(campo.coluna), campo.lista.tabela, campo.lista.chave,
                              campo.lista.texto, gfNuloInteiro(valor));
        }
        break;
    }
    case TipoCampo::Marcador:
        static_cast<QCheckBox*>(controle)->setChecked(gfNuloSimNao(valor));
        break;
    case TipoCampo::Opcoes: {
        QButtonGroup* grupo = m_grupos.value(campo.coluna);
        for (const OpcaoCampo& opcao : campo.opcoes) {
            // Stored and option values are compared as integers. A null value, or one that matches
            // no option, leaves the group as it was.
            if (!valor.isNull() && gfNuloInteiro(opcao.valor) == gfNuloInteiro(valor)) {
                grupo->button(opcao.indice)->setChecked(true);
                return;
            }
        }
        break;
    }
    }
}

void frmCadastro::montarListaCampo(const CampoCadastro& campo)
{
    auto* lista = static_cast<ListaPesquisa*>(m_controles.value(campo.coluna));
    QWidget* rotulo = m_rotulos.value(campo.coluna);
    // The chosen value is read before the entries are replaced, because substituirEntradas
    // discards the current ones.
    const QVariant escolhido = valorDe(campo);
    // A custom filler gets every current value of the window, so it can narrow its entries by
    // other fields, such as an option group it depends on.
    if (campo.lista.preencher) {
        const QVariantMap atuais = valores();
        lista->substituirEntradas([&](QComboBox* c) { campo.lista.preencher(c, rotulo, atuais); });
    } else if (campo.lista.fixa) {
        lista->substituirEntradas([&](QComboBox* c) {
            gfMontarComboFixaPesquisa(c, rotulo, campo.lista.tabela, campo.lista.chave, campo.lista.texto,
                                      campo.lista.filtrarUnidade, campo.lista.extra);
        });
    } else {
        lista->substituirEntradas([&](QComboBox* c) {
            gfMontarComboPesquisa(c, rotulo, campo.lista.tabela, campo.lista.chave, campo.lista.texto,
                                  campo.lista.extra, campo.lista.filtrarUnidade);
        });
    }
    // The entry chosen before stays chosen.
    if (!escolhido.isNull())
        gfPosicionarComboFixa(lista, gfNuloInteiro(escolhido));
}

void frmCadastro::montarListaDescricao()
{
    cmbDescricao->substituirEntradas([this](QComboBox* lista) {
        // The description list is rebuilt from the table on every opening, so records saved
        // elsewhere meanwhile show up; listaPorUnidade decides whether it is limited to the unit.
        gfMontarComboPesquisa(lista, lblDescricao, descricao().tabela, descricao().chave, descricao().colunaDaLista(),
                              descricao().extraLista, descricao().listaPorUnidade);
    });
}

void frmCadastro::cmbDescricao_DropDown()
{
    montarListaDescricao();
}

void frmCadastro::cmbDescricao_Click(int indice)
{
    // A negative index means no entry is chosen, and nothing is loaded.
    if (indice < 0)
        return;
    carregarRegistro(gfNuloInteiro(cmbDescricao->itemData(indice)));
}

void frmCadastro::carregarRegistro(qint64 id)
{
    // The key is set before the read, and Delete stays off until the read succeeds.
    definirRegistroAtual(id);
    btnExcluir->setEnabled(false);
    std::optional<QVariantMap> lidos;
    if (!mostrarResultado(m_regras.carregar(bancoAtual(), id, lidos))) {
        // A failed read, already reported by mostrarResultado, leaves the typed text as a new
        // record.
        definirRegistroAtual(0);
        return;
    }
    if (!lidos) {
        // Gone meanwhile (another workstation deleted it): what is typed is a new record.
        definirRegistroAtual(0);
        return;
    }
    btnExcluir->setEnabled(true);
    cmbDescricao->setEditText(gfNuloTexto(lidos->value(descricao().colunaDescricao)));
    for (const CampoCadastro& campo : descricao().campos)
        definirValor(campo, lidos->value(campo.coluna));
    // aposCarregar runs after the fields are filled but before the complements load, so an
    // override sees this window's values only.
    aposCarregar(id, *lidos);
    for (ComplementoCadastro* complemento : std::as_const(m_complementos))
        complemento->carregar(id);
    // The snapshot comes last, after the complements loaded, so a freshly loaded record counts as
    // unchanged.
    guardarEstado();
}

void frmCadastro::guardarEstado()
{
    m_valoresGuardados = valores();
}

bool frmCadastro::temAlteracoes() const
{
    // Any difference in this window's own values counts as a change; otherwise each complement
    // reports its own.
    if (valores() != m_valoresGuardados)
        return true;
    for (const ComplementoCadastro* complemento : m_complementos)
        if (complemento->alterado())
            return true;
    return false;
}

bool frmCadastro::verificarComplementos()
{
    for (ComplementoCadastro* complemento : std::as_const(m_complementos))
        if (!complemento->verificar()) {
            // A failing page is brought to the front; a failing frame is already visible below the
            // fields, so nothing is switched.
            if (tabCadastro && tabCadastro->indexOf(complemento) >= 0)
                tabCadastro->setCurrentWidget(complemento);
            return false;
        }
    return true;
}

EscritaComplementar frmCadastro::escritaComplementos() const
{
    return escritaDosComplementos(m_complementos);
}


bool frmCadastro::verificarCampo(const CampoCadastro& campo)
{
    // The user's experience level goes to every check, which decides how a failure is reported.
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    QWidget* controle = m_controles.value(campo.coluna);
    QWidget* rotulo = m_rotulos.value(campo.coluna);
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
    case TipoCampo::Numero:
        // The checks run in order: required, maximum length, numeric, then code format, and the
        // first one that fails ends the check.
        if (campo.obrigatorio && !gfCampoInformado(controle, rotulo, nivel))
            return false;
        if (campo.maximo > 0 && !gfTamanhoMaximo(controle, rotulo, campo.maximo, nivel))
            return false;
        if (campo.numerico && !gfCampoNumerico(controle, rotulo, nivel))
            return false;
        if (campo.codigoNumerico) {
            // A code is groups of digits joined by single dots or hyphens: "12.3-4" passes, while
            // "12..3" and "1a" fail. Empty text passes here, since the required check covers it.
            static const QRegularExpression digitos(QStringLiteral("^[0-9]+([.\\-][0-9]+)*$"));
            const QString texto = textoCampo(controle).trimmed();
            if (!texto.isEmpty() && !digitos.match(texto).hasMatch())
                return reprovarCampo(controle, rotulo,
                                     QStringLiteral("O campo ") + legendaEntreAspas(rotulo)
                                         + QStringLiteral(" deve conter somente números."),
                                     nivel, true);
        }
        return true;
    case TipoCampo::Data:
        // A required date must be filled and valid; an optional one only has to be valid when
        // given.
        return campo.obrigatorio ? gfDataInformada(controle, rotulo, nivel) : gfDataValida(controle, rotulo, nivel);
    case TipoCampo::Lista: {
        if (!campo.obrigatorio)
            return true;
        // The check is handed a way to open the register that supplies the list: the field's
        // search button when it has one, else the master window's name, else none.
        CadastroOferecido oferta;
        if (QAbstractButton* busca = m_botoesBusca.value(campo.coluna))
            oferta = CadastroOferecido(busca);
        else if (!campo.janelaMestre.isEmpty())
            oferta = CadastroOferecido(campo.janelaMestre);
        return gfComboEscolhido(static_cast<QComboBox*>(controle), rotulo, nivel, oferta);
    }
    case TipoCampo::Marcador:
    case TipoCampo::Opcoes:
        // A check box or an option group always holds a value, so it always passes.
        return true;
    }
    return true;
}

bool frmCadastro::verificarCampos()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The description must be filled and within maximoDescricao before any other field is checked.
    if (!gfCampoInformado(cmbDescricao, lblDescricao, nivel))
        return false;
    if (!gfTamanhoMaximo(cmbDescricao, lblDescricao, descricao().maximoDescricao, nivel))
        return false;
    for (const CampoCadastro& campo : descricao().campos)
        if (!verificarCampo(campo))
            return false;
    return true;
}

CampoNaTela frmCadastro::campoNaTela(const QString& coluna) const
{
    // Only the description column is compared without case; the other columns must match the map
    // keys exactly, and any left over are looked up among the complements.
    if (coluna.compare(descricao().colunaDescricao, Qt::CaseInsensitive) == 0)
        return {cmbDescricao, lblDescricao};
    if (QWidget* controle = m_controles.value(coluna))
        return {controle, m_rotulos.value(coluna)};
    return campoDosComplementos(m_complementos, coluna);
}

bool frmCadastro::mostrar(const Resultado& resultado, const QString& sucesso)
{
    // mostrarResultado gets campoNaTela, so a result naming a column can point at that field and
    // its label.
    return mostrarResultado(resultado, [this](const QString& coluna) { return campoNaTela(coluna); }, sucesso);
}

bool frmCadastro::verificarDuplicidade(const QVariantMap& valores)
{
    // The current key is passed along, so the record being edited does not count as its own
    // duplicate.
    Resultado unico = m_regras.verificarDuplicidade(bancoAtual(), valores, registroAtual());
    // Passed: the label of the first compared field turns black again.
    if (unico.ok())
        unico.campo = descricao().colunasIguais().constFirst();
    return mostrar(unico);
}

Resultado frmCadastro::gravarRegistro(qint64 id, const QVariantMap& valores)
{
    // No antes step runs here; the complements' writes go after the main row, with the context
    // built from this window's permission.
    return m_regras.gravar(id, valores, contextoDaSessao(permissao()), {}, escritaComplementos());
}

void frmCadastro::btnGravar_Click()
{
    // The values are read once, after the field checks, so the duplicate check and the save use
    // exactly the same map.
    QVariantMap atuais;
    {
        // The busy pointer covers only the checks and ends before the confirmation dialog opens.
        Ampulheta ampulheta;
        if (!verificarCampos())
            return;
        atuais = valores();
        if (!verificarDuplicidade(atuais))
            return;
        if (!verificarComplementos())
            return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Resultado gravado;
    {
        Ampulheta ampulheta;
        // Key 0 makes gravar insert a new record; any other key updates that record.
        gravado = gravarRegistro(registroAtual(), atuais);
    }
    mostrar(gravado, textoSucessoGravacao(false));
    // Saved, refused or failed (reported): the window starts anew.
    limpar();
    cmbDescricao->setFocus();
}

Resultado frmCadastro::excluirRegistro(qint64 id)
{
    return m_regras.excluir(id, contextoDaSessao(permissao()));
}

void frmCadastro::btnExcluir_Click()
{
    const qint64 id = registroAtual();
    // With no record loaded, Delete does nothing.
    if (id == 0)
        return;
    // Still used by other records: refused at once, naming them; the record stays loaded.
    QStringList usos;
    const Resultado consultados = m_regras.usosDe(bancoAtual(), id, usos);
    if (!consultados.ok() || !usos.isEmpty()) {
        // A failed query is shown as it came; found uses become a refusal naming no column, so no
        // field label is marked.
        mostrar(consultados.ok() ? Resultado::recusado(QString(), RegrasCadastro::mensagemEmUso(usos)) : consultados);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    // The outcome is reported whatever it was, and the window then starts anew as after a save.
    mostrar(excluirRegistro(id), textoSucessoGravacao(true));
    limpar();
    cmbDescricao->setFocus();
}

void frmCadastro::limpar()
{
    // The status bar message from the last action is cleared.
    gfExibirMensagemStatus(QString());
    // A field that failed a check before starts anew too.
    marcarRotuloValido(lblDescricao);
    for (QWidget* rotulo : std::as_const(m_rotulos))
        marcarRotuloValido(rotulo);
    definirRegistroAtual(0);
    // The description list loses its entries; they are rebuilt the next time it opens.
    cmbDescricao->clear();
    cmbDescricao->setEditText(QString());
    btnExcluir->setEnabled(false);
    for (const CampoCadastro& campo : descricao().campos) {
        QWidget* controle = m_controles.value(campo.coluna);
        switch (campo.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Numero:
            // Text and number fields start with the description's textoInicial, which may be
            // empty.
            static_cast<QLineEdit*>(controle)->setText(campo.textoInicial);
            break;
        case TipoCampo::Memo:
            static_cast<QPlainTextEdit*>(controle)->setPlainText(campo.textoInicial);
            break;
        case TipoCampo::Data:
            static_cast<CampoData*>(controle)->clear();
            break;
        case TipoCampo::Lista: {
            auto* lista = static_cast<QComboBox*>(controle);
            lista->clear();
            if (lista->isEditable())
                lista->setEditText(QString());
            break;
        }
        case TipoCampo::Marcador:
            static_cast<QCheckBox*>(controle)->setChecked(false);
            break;
        case TipoCampo::Opcoes:
            // The first listed option starts checked; a group with no options is left with none
            // checked.
            if (!campo.opcoes.isEmpty())
                m_grupos.value(campo.coluna)->button(campo.opcoes.constFirst().indice)->setChecked(true);
            break;
        }
    }
    // aoLimpar runs after this window's fields are reset and before the complements start over.
    aoLimpar();
    for (ComplementoCadastro* complemento : std::as_const(m_complementos))
        complemento->carregar(0);
    // A new record starts on the register's own fields.
    if (tabCadastro)
        tabCadastro->setCurrentIndex(0);
    // The snapshot of the cleared state means a new, untouched window reports no changes.
    guardarEstado();
}

void frmCadastro::btnLimpar_Click()
{
    limpar();
    cmbDescricao->setFocus();
}

// By default nothing happens after a load; a subclass can override this to fill fields of its own.
void frmCadastro::aposCarregar(qint64, const QVariantMap&) {}

// By default nothing more is reset; a subclass can override this to clear its own controls.
void frmCadastro::aoLimpar() {}

void frmCadastro::aoBuscar(const CampoCadastro& campo)
{
    // A field without a master window makes its search button do nothing.
    if (!campo.janelaMestre.isEmpty())
        WindowRegistry::instance().open(campo.janelaMestre);
}

} // namespace tarvelune::cadastros
