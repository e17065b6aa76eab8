/*
 * Parses and builds navigation texts such as "//section/route/..?key=value&...", and writes query
 * values into view-model properties. Parse splits the query off at the first '?', marks a leading
 * "//" as absolute and splits the path into non-empty segments. ApplyQuery maps each query key
 * through the names a view model declares, either as class info prefixed "query:" or as a QML
 * queryProperties map. It then converts and writes the values.
 */
#include "NavigationText.h"

#include <QMetaProperty>
#include <QUrl>

namespace nav {

namespace {

// For example, class info "query:id" with value "itemId" declares that query key id sets property
// itemId.
const QLatin1String kClassInfoPrefix("query:");

QString Decode(QStringView text)
{
    // Decodes percent escapes as UTF-8, so "a%20b" becomes "a b".
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

Query ParseQuery(const QString& query)
{
    Query pairs;
    // Empty pieces are skipped, so "a=1&&b=2" gives two pairs. "flag" without '=' gets an empty
    // value, "=x" is skipped and "a=b=c" gives key a with value "b=c".
    for (QStringView piece : QStringView(query).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = piece.indexOf(u'=');
        const QStringView key = eq < 0 ? piece : piece.left(eq);
        const QStringView value = eq < 0 ? QStringView() : piece.mid(eq + 1);
        if (key.isEmpty())
            continue;
        pairs.append({Decode(key), Decode(value)});
    }
    return pairs;
}

NavigationRequest Parse(const QString& text)
{
    NavigationRequest request;
    // Only the first '?' splits, so any later '?' stays inside the query.
    const qsizetype mark = text.indexOf(u'?');
    QStringView path = QStringView(text).left(mark < 0 ? text.size() : mark);
    if (mark >= 0)
        request.query = ParseQuery(text.mid(mark + 1));
    if (path.startsWith(u"//")) {
        request.absolute = true;
        path = path.mid(2);
    }
    // Empty parts are skipped, so "a//b" and "a/b/" both give [a, b].
    for (QStringView segment : path.split(u'/', Qt::SkipEmptyParts))
        request.segments.append(segment.toString());
    // ".." cannot follow a section, and a route name never contains a space.
    request.valid = !request.segments.isEmpty()
                    && !(request.absolute && request.segments.first() == QLatin1String(".."));
    // A space in any segment makes the request invalid, as does a path with no segments, such as
    // "?x=1".
    for (const QString& s : std::as_const(request.segments))
        request.valid = request.valid && !s.contains(u' ');
    return request;
}

QString EncodeValue(const QString& value)
{
    // Characters other than the unreserved ones, including '&' and '=', are percent-encoded, so
    // "a&b" becomes "a%26b" and survives ParseQuery.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString BuildQuery(const QString& route, const Query& pairs)
{
    QString text = route;
    // The first pair takes '?' and later pairs '&'; the route itself is not encoded. Example:
    // "detail" with (id, 5) and (q, "x y") gives "detail?id=5&q=x%20y".
    for (qsizetype i = 0; i < pairs.size(); ++i)
        text += (i == 0 ? u'?' : u'&') + EncodeValue(pairs[i].key) + u'=' + EncodeValue(pairs[i].value);
    return text;
}

QString QueryPairText(const QString& key, const QString& value)
{
    // The leading '&' suits appending to a text that already has a query.
    return u'&' + EncodeValue(key) + u'=' + EncodeValue(value);
}

QVariantMap DeclaredQueryProperties(const QObject* viewModel)
{
    QVariantMap declared;
    if (!viewModel)
        return declared;
    const QMetaObject* meta = viewModel->metaObject();
    for (int i = 0; i < meta->classInfoCount(); ++i) {
        const QString name = QString::fromUtf8(meta->classInfo(i).name());
        // Class info is read first; a same-named key in the QML map overwrites it below.
        if (name.startsWith(kClassInfoPrefix))
            declared.insert(name.mid(kClassInfoPrefix.size()), QString::fromUtf8(meta->classInfo(i).value()));
    }
    // A view model without a queryProperties property yields an invalid variant and adds nothing.
    const QVariant fromQml = viewModel->property("queryProperties");
    if (fromQml.isValid()) {
        const QVariantMap map = fromQml.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            declared.insert(it.key(), it.value().toString());
    }
    return declared;
}

int ApplyQuery(QObject* viewModel, const Query& query)
{
    // Returns how many properties were written: 0 without a view model or query.
    if (!viewModel || query.isEmpty())
        return 0;
    const QVariantMap declared = DeclaredQueryProperties(viewModel);
    const QMetaObject* meta = viewModel->metaObject();
    int written = 0;
    for (const QueryPair& pair : query) {
        const QString name = declared.value(pair.key).toString();
        // Undeclared keys are skipped, and queryProperties itself is never written.
        if (name.isEmpty() || name == QLatin1String("queryProperties"))
            continue;
        const int index = meta->indexOfProperty(name.toUtf8().constData());
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        if (!property.isWritable())
            continue;
        QVariant value(pair.value);
        // Query values arrive as text and are converted to the property's type, so "5" becomes 5
        // for an int. QVariant-typed properties take the text as is, and a failed conversion skips
        // the pair. A key given twice is written twice, so the last value wins.
        if (property.metaType() != value.metaType() && property.metaType().id() != QMetaType::QVariant
            && !value.convert(property.metaType()))
            continue;
        if (property.write(viewModel, value))
            ++written;
    }
    return written;
}

} // namespace nav
