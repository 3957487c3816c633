/*
 * Holds the texts the user sees as functions that look themselves up through tr at each call, so a
 * text follows whichever translator is installed at that moment. The literal is both the lookup
 * key and the fallback, so rewording it also changes the key a translation must match. A function
 * that takes arguments fills the %1 and %2 markers itself; otherwise a text with markers is a
 * template, and the caller must fill it with arg or the user sees the marker.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The program's own texts, in one place for the windows and their tests. The source texts
// are the Russian texts the user sees, letter for letter.
namespace Texts {

// The texts share one translation context, whose name must be the same in a translation file. With
// no match Qt returns the source text, read as UTF-8, so this file must stay in that encoding.
inline QString tr(const char *text)
{
    return QCoreApplication::translate("Tsvetolin", text);
}

inline QString ProgramName()
{
    return tr("Цветолин");
}
inline QString Prompt()
{
    return tr("выберите цвет");
}
inline QString NoResult()
{
    return tr("Результат");
}
// The Russian noun changes its ending, полосы after 3 and 4 but полос after 5 and 6, so the counts
// are whole texts rather than one pattern with a number.
inline QString FourBands()
{
    return tr("4 полосы");
}
inline QString FiveBands()
{
    return tr("5 полос");
}
inline QString ThreeBands()
{
    return tr("3 полосы");
}
inline QString SixBands()
{
    return tr("6 полос");
}
inline QString CoefficientCaption()
{
    return tr("ТКС");
}
inline QString Determine()
{
    return tr("Определить");
}
inline QString Reset()
{
    return tr("Сброс");
}
inline QString Exit()
{
    return tr("Выход");
}
inline QString About()
{
    return tr("О программе");
}
inline QString MultiplierCaption()
{
    return tr("Множитель");
}
inline QString ToleranceCaption()
{
    return tr("Допуск");
}
inline QString FirstDigitRole()
{
    return tr("Первая цифра");
}
inline QString SecondDigitRole()
{
    return tr("Вторая цифра");
}
inline QString ThirdDigitRole()
{
    return tr("Третья цифра");
}
inline QString RangeRole()
{
    return tr("Пределы");
}
inline QString SeriesRole()
{
    return tr("Стандартный ряд");
}
inline QString ReverseRole()
{
    return tr("С другого конца");
}
inline QString ValueCaption()
{
    return tr("Номинал:");
}
inline QString ValueRole()
{
    return tr("Номинал");
}
inline QString ValuePlaceholder()
{
    return tr("например, 4к7 5% или 4,7 кОм");
}
inline QString ValueMessageRole()
{
    return tr("Подсказка");
}
inline QString SmdTitle()
{
    return tr("SMD-маркировка");
}
inline QString CodeRole()
{
    return tr("Код");
}
inline QString CodePlaceholder()
{
    return tr("например, 472, 4R7 или 01C");
}
inline QString CodeResultRole()
{
    return tr("Значение");
}
inline QString PhotoMenu()
{
    return tr("Фото…");
}
inline QString PhotoTitle()
{
    return tr("Фото резистора");
}
// A band's swatch on the photo: its number from the first band, and its colour's name.
inline QString SwatchName(int number, const QString &colour)
{
    // The number goes in first and the colour last, so nothing in the colour's name is searched
    // for markers: 2 and красный give «Полоса 2: красный».
    return tr("Полоса %1: %2").arg(number).arg(colour);
}
inline QString SwatchHint()
{
    return tr("Нажмите, чтобы выбрать другой цвет полосы");
}
inline QString SwatchMenu(int number)
{
    return tr("Цвет полосы %1").arg(number);
}
inline QString PhotoRole()
{
    return tr("Фото");
}
inline QString PhotoHint()
{
    // The two literals join into one text; the space that ends the first keeps the words apart.
    return tr("Откройте фото резистора (или вставьте его, Ctrl+V, или перетащите файл сюда) и "
              "проведите линию вдоль корпуса, от одного конца к другому.");
}
inline QString OpenPhoto()
{
    return tr("Открыть…");
}
inline QString OpenPhotoTitle()
{
    return tr("Открыть фото резистора");
}
inline QString PhotoFilter()
{
    // Qt's file dialog syntax: two semicolons part the filters, and spaces part the patterns
    // within brackets. A translation may change the words but has to keep these. The second filter
    // lets through images with other extensions.
    return tr("Изображения (*.jpg *.jpeg *.png *.bmp);;Все файлы (*)");
}
inline QString PhotoUnreadable()
{
    return tr("Не удалось открыть изображение: %1");
}
inline QString PhotoNotFound()
{
    return tr("Файл не найден: %1");
}
inline QString PhotoIsFolder()
{
    return tr("Это папка, а не файл: %1");
}
inline QString PhotoNotAFile()
{
    return tr("Это не обычный файл: %1");
}
inline QString PhotoDamaged()
{
    return tr("Файл повреждён: %1; показано то, что удалось прочитать.");
}
inline QString PhotoTooBig()
{
    // %1 stands for the image and %2 for its megapixels, while in ImageTooBig, which names no
    // image, the megapixels are %1; a caller cannot swap one text for the other.
    return tr("Слишком большое изображение: %1 (%2 Мпикс)");
}
inline QString ImageTooBig()
{
    return tr("Изображение слишком большое: %1 Мпикс");
}
inline QString ImageUnreadable()
{
    return tr("Изображение не удалось прочитать");
}
// This and the next two texts report the same damage by where the image came from: unstated, the
// clipboard, a drop. They take no file name, unlike PhotoDamaged.
inline QString ImageDamaged()
{
    return tr("Изображение повреждено; показано то, что удалось прочитать.");
}
inline QString PastedImageDamaged()
{
    return tr("Изображение из буфера обмена повреждено; показано то, что удалось прочитать.");
}
inline QString DroppedImageDamaged()
{
    return tr("Перетащенное изображение повреждено; показано то, что удалось прочитать.");
}
inline QString ReadingPhoto()
{
    return tr("Читаю фото…");
}
inline QString PhotoColourless()
{
    return tr("На фото не различить цветов: полосы по нему не прочесть");
}
inline QString PastedImageUnreadable()
{
    return tr("Изображение из буфера обмена не удалось прочитать");
}
inline QString DroppedImageUnreadable()
{
    return tr("Перетащенное изображение не удалось прочитать");
}
inline QString NoPhotoOnClipboard()
{
    return tr("В буфере обмена нет изображения");
}
inline QString PhotoReadings()
{
    return tr("Прочтения");
}
inline QString PhotoMessageRole()
{
    return tr("Сообщение");
}
inline QString NoBandsFound()
{
    return tr("Полосы не найдены: проведите линию вдоль корпуса");
}
inline QString NoBodyFound()
{
    return tr("Корпус не найден: проведите линию вдоль корпуса");
}
inline QString LineFound()
{
    return tr("Линия проведена автоматически; её концы можно передвинуть");
}
// Where lines are offered to choose from (dashed, each with a numbered button).
inline QString NoSureBody()
{
    return tr("Корпус не найден наверняка: выберите одну из линий-пунктиров или проведите свою");
}
// Begins word for word like LineFound and adds the choice of a dashed line, so a change to one
// belongs in the other.
inline QString LineFoundWithOthers()
{
    return tr("Линия проведена автоматически; её концы можно передвинуть, а можно выбрать "
              "другую линию-пунктир");
}
// Teaching the reader a camera.
inline QString CameraCaption()
{
    return tr("Камера");
}
inline QString NoCalibration()
{
    return tr("Без калибровки");
}
inline QString CameraMenu()
{
    return tr("Профили камер");
}
inline QString NewProfile()
{
    return tr("Новый профиль…");
}
inline QString RenameProfile()
{
    return tr("Переименовать…");
}
inline QString ClearProfile()
{
    return tr("Забыть выученное");
}
inline QString RemoveProfile()
{
    return tr("Удалить профиль");
}
inline QString ProfileNameTitle()
{
    return tr("Профиль камеры");
}
inline QString ProfileNamePrompt()
{
    return tr("Имя профиля (например, «Телефон» или «Микроскоп»):");
}
inline QString ProfileNameTaken()
{
    return tr("Профиль с таким именем уже есть");
}
inline QString DefaultProfileName()
{
    return tr("Моя камера");
}
// Asks about forgetting what was learned for the profile %1; ConfirmRemoveProfile asks about
// losing the profile as well.
inline QString ConfirmClearProfile()
{
    return tr("Забыть всё, что выучено для «%1»?");
}
inline QString ConfirmRemoveProfile()
{
    return tr("Удалить профиль «%1» со всем выученным?");
}
inline QString KnownValueCaption()
{
    return tr("Известный номинал");
}
inline QString KnownValuePlaceholder()
{
    return tr("например, 4к7 5%");
}
inline QString TeachButton()
{
    return tr("Учесть");
}
inline QString TeachNeedsLine()
{
    return tr("Сначала откройте фото и проведите линию вдоль корпуса");
}
inline QString TeachNothingAlong()
{
    return tr("Вдоль линии нет полос номинала %1: ничего не учтено");
}
// The count follows a colon, so the noun before it needs no agreement with the number, unlike the
// band counts above.
inline QString Taught()
{
    return tr("Учтено полос: %1; цвета: %2");
}
// Tells the user that the file was kept nearby as %1, so it fits only when that was done;
// ProfilesUnreadable makes no such promise.
inline QString ProfilesSetAside()
{
    return tr("Файл профилей камер не прочитан (%1 сохранён рядом); фото читаются без калибровки");
}
inline QString ProfilesUnreadable()
{
    return tr("Файл профилей камер не прочитан; фото читаются без калибровки");
}
inline QString ProfilesNotSaved()
{
    return tr("Профиль камеры не сохранён: %1");
}
inline QString CandidateName(int number)
{
    return tr("Возможная линия %1").arg(number);
}
inline QString Sure()
{
    return tr("уверенно");
}
inline QString Maybe()
{
    return tr("возможно");
}
inline QString Unlikely()
{
    return tr("маловероятно");
}
inline QString ApplyReading()
{
    return tr("Применить");
}
inline QString FigureHint()
{
    return tr("Можно ввести цифру");
}
inline QString ToleranceHint()
{
    return tr("Можно ввести допуск, например 5%");
}
// ResistorView fills in the place, the colour and one of the meanings below: 3, красный and
// «множитель ×100» give «3-я полоса: красный, множитель ×100». The ending -я suits each place from
// 1 to 6.
inline QString BandHint()
{
    return tr("%1-я полоса: %2, %3");
}
inline QString BandNotChosen()
{
    return tr("%1-я полоса: не выбрана");
}
inline QString FigureMeaning()
{
    return tr("цифра %1");
}
// The caller puts the × before the factor, while ToleranceMeaning holds its ± in the text; a sign
// added here would show twice.
inline QString MultiplierMeaning()
{
    return tr("множитель %1");
}
inline QString ToleranceMeaning()
{
    return tr("допуск ±%1");
}
inline QString CoefficientMeaning()
{
    return tr("ТКС %1");
}
inline QString NoColourChosen()
{
    return tr("Не выбран цвет: %1");
}
inline QString NotAColour()
{
    return tr("Нет такого цвета в списке");
}
// How screen readers hear a refusal: that it is one, then why.
inline QString Refusal()
{
    return tr("Не принято: %1");
}
inline QString Copy()
{
    return tr("Копировать");
}
inline QString Resistor()
{
    return tr("Резистор");
}
// Masculine, to agree with the colour whose name it replaces in a list; BandNotChosen has the
// feminine form for the band.
inline QString NotChosen()
{
    return tr("не выбран");
}
inline QString Logo()
{
    return tr("Логотип");
}
inline QString VersionLine()
{
    return tr("Версия %1");
}
inline QString ProductName()
{
    return tr("Программа \"Цветолин\"");
}

} // namespace Texts
