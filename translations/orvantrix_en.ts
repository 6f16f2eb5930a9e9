<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>base</name>
    <message>
        <location filename="../src/base/number_text.cpp" line="+31"/>
        <source>%1 (%2 В)</source>
        <translation>%1 (%2 V)</translation>
    </message>
</context>
<context>
    <name>can</name>
    <message>
        <location filename="../src/groups/can/can_panels.h" line="+13"/>
        <source>НД</source>
        <translation>N/A</translation>
    </message>
    <message>
        <location filename="../src/groups/can/can_readings.cpp" line="+18"/>
        <source>ось %1, колесо %2</source>
        <translation>axle %1, wheel %2</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>км/ч</source>
        <translation>km/h</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Круиз-контроль</source>
        <translation>Cruise control</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/groups/can/can_tab.cpp" line="+97"/>
        <source>Сцепление</source>
        <translation>Clutch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/groups/can/can_tab.cpp" line="+1"/>
        <source>Тормоз</source>
        <translation>Brake</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/groups/can/can_tab.cpp" line="+1"/>
        <source>Ручной тормоз</source>
        <translation>Parking brake</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Педаль акселератора</source>
        <translation>Accelerator pedal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обороты двигателя</source>
        <translation>Engine speed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>об/мин</source>
        <translation>rpm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура охлаждающей жидкости</source>
        <translation>Coolant temperature</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура масла</source>
        <translation>Oil temperature</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура топлива</source>
        <translation>Fuel temperature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Моточасы</source>
        <translation>Engine hours</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ч</source>
        <translation>h</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Общий пробег</source>
        <translation>Total distance</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+2"/>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Дневной пробег</source>
        <translation>Trip distance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пробег до ТО</source>
        <translation>Distance to service</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>км</source>
        <translation>km</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Общий расход топлива</source>
        <translation>Total fuel used</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>л</source>
        <translation>L</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Мгновенный расход топлива</source>
        <translation>Fuel rate</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>л/ч</source>
        <translation>L/h</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Уровень топлива, ID %1</source>
        <translation>Fuel level, ID %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Уровень топлива, ID %1, АЦП</source>
        <translation>Fuel level, ID %1, ADC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Нагрузка на ось: %1</source>
        <translation>Axle load: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <location filename="../src/groups/can/can_tab.cpp" line="-8"/>
        <source>Скорость (км/ч):</source>
        <translation>Speed (km/h):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Круиз контроль</source>
        <translation>Cruise control</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Педаль акселератора (%):</source>
        <translation>Accelerator pedal (%):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Охлаждающей жидк.</source>
        <translation>Coolant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Масла</source>
        <translation>Oil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Топлива</source>
        <translation>Fuel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Обороты двигателя (rmp):</source>
        <translation>Engine speed (rpm):</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Общий пробег (м):</source>
        <translation>Total distance (m):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дневной пробег (м):</source>
        <translation>Trip distance (m):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Моточасы (ч):</source>
        <translation>Engine hours (h):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Пробег до ТО (км):</source>
        <translation>To service (km):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Общий расход топлива (л):</source>
        <translation>Total fuel used (L):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Мгновенный расход топлива (л/ч):</source>
        <translation>Fuel rate (L/h):</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Уровень топлива (%):</source>
        <translation>Fuel level (%):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Бак</source>
        <translation>Tank</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>АЦП</source>
        <translation>ADC</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Нагрузка на ось (кг):</source>
        <translation>Axle load (kg):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Неизвестный параметр:</source>
        <translation>Unknown parameter:</translation>
    </message>
</context>
<context>
    <name>checks</name>
    <message>
        <location filename="../src/checks/check_rule.cpp" line="+13"/>
        <source>любой</source>
        <translation>any</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>показание получено</source>
        <translation>reading received</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1, затем 0</source>
        <translation>1, then 0</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, %2 с без перерыва</source>
        <translation>%1, %2 s without a break</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 при «%2» %3, %4 с без перерыва</source>
        <translation>%1 with &quot;%2&quot; %3, %4 s without a break</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>любой ключ</source>
        <translation>any key</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ключ %1</source>
        <translation>key %1</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>диапазон</source>
        <translation>range</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>появление</source>
        <translation>seen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>переключение</source>
        <translation>switching</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>удержание</source>
        <translation>held</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ключ iButton</source>
        <translation>iButton key</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>равно %1 %2</source>
        <translation>equal to %1 %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>равно %1</source>
        <translation>equal to %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>от %1 до %2 %3</source>
        <translation>from %1 to %2 %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>от %1 до %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>не менее %1 %2</source>
        <translation>at least %1 %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>не менее %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>не более %1 %2</source>
        <translation>at most %1 %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>не более %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <location filename="../src/checks/check_run.cpp" line="+22"/>
        <source>норма</source>
        <translation>pass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>нарушение</source>
        <translation>fail</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ожидание</source>
        <translation>waiting</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>НОРМА</source>
        <translation>PASS</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>НАРУШЕНИЕ</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ОЖИДАНИЕ</source>
        <translation>WAITING</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>не выполнено: условие держалось %1 с из %2</source>
        <translation>not met: the condition held %1 s of %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>не выполнено за время проверки</source>
        <translation>not met within the check time</translation>
    </message>
    <message>
        <location filename="../src/checks/check_template.cpp" line="+32"/>
        <source>поле «%1» должно быть строкой</source>
        <translation>field &quot;%1&quot; must be a string</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>поле «%1» длиннее %2 знаков</source>
        <translation>field &quot;%1&quot; is longer than %2 characters</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>поле «%1» должно быть числом</source>
        <translation>field &quot;%1&quot; must be a number</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>поле «%1» должно быть целым числом от %2 до %3</source>
        <translation>field &quot;%1&quot; must be a whole number from %2 to %3</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>неизвестное показание %1</source>
        <translation>unknown reading %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>не указано показание (поле «reading»)</source>
        <translation>no reading given (field &quot;reading&quot;)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>правило должно быть объектом JSON</source>
        <translation>a rule must be a JSON object</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>не указан вид проверки (поле «kind»)</source>
        <translation>no kind of check given (field &quot;kind&quot;)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>неизвестный вид проверки %1 (range, seen, changed, held, ibutton)</source>
        <translation>unknown kind of check %1 (range, seen, changed, held, ibutton)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>не указано время удержания (поле «seconds»)</source>
        <translation>no hold time given (field &quot;seconds&quot;)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>поле «also» должно быть объектом JSON</source>
        <translation>field &quot;also&quot; must be a JSON object</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+45"/>
        <location filename="../src/checks/template_editor.cpp" line="+195"/>
        <source>не указано показание</source>
        <translation>no reading given</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>показание %1 - событие, у него нет значения для границ</source>
        <translation>reading %1 is an event, it has no value for limits</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>для показания %1 не указаны границы (поля «min», «max»)</source>
        <translation>no limits given for reading %1 (fields &quot;min&quot;, &quot;max&quot;)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>границы показания %1 должны быть числами</source>
        <translation>the limits of reading %1 must be numbers</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>минимум %1 больше максимума %2</source>
        <translation>minimum %1 is above maximum %2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>файла нет</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>файл слишком велик (%1 байт; шаблон занимает не более %2 байт)</source>
        <translation>the file is too large (%1 bytes; a template takes at most %2 bytes)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>название длиннее %1 знаков</source>
        <translation>the title is longer than %1 characters</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>переключение проверяется только у показаний 0/1, %1 не такое</source>
        <translation>switching is checked only on 0/1 readings, %1 is not one</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>для переключения нужен один вход, а не «*»</source>
        <translation>switching needs one input, not &quot;*&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+6"/>
        <source>для удержания нужно одно показание, а не «*»</source>
        <translation>a held check needs one reading, not &quot;*&quot;</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>время удержания должно быть от 1 до %1 с</source>
        <translation>the hold time must be from 1 to %1 s</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ключ iButton проверяется по событию, %1 не событие</source>
        <translation>an iButton key is checked on an event, %1 is not an event</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>код ключа %1 не шестнадцатеричный</source>
        <translation>key code %1 is not hexadecimal</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>код ключа %1 должен состоять из 16 шестнадцатеричных цифр</source>
        <translation>key code %1 must have 16 hexadecimal digits</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>это не JSON (знак %1: %2)</source>
        <translation>it is not JSON (character %1: %2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>это не шаблон: нужен объект JSON</source>
        <translation>it is not a template: a JSON object is needed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>не указана версия схемы (поле «schema»)</source>
        <translation>no schema version given (field &quot;schema&quot;)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>версия схемы (поле «schema») должна быть числом</source>
        <translation>the schema version (field &quot;schema&quot;) must be a number</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>версия схемы %1 не поддерживается (читается версия %2)</source>
        <translation>schema version %1 is not supported (version %2 is read)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>нет списка правил (поле «rules»)</source>
        <translation>no list of rules (field &quot;rules&quot;)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>в шаблоне нет правил</source>
        <translation>the template has no rules</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>в шаблоне %1 правил, допускается не более %2</source>
        <translation>the template has %1 rules, at most %2 are allowed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>правило %1: %2</source>
        <translation>rule %1: %2</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Шаблон «%1» не загружен: %2.</source>
        <translation>Template &quot;%1&quot; not loaded: %2.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+6"/>
        <source>Шаблон «%1» не сохранён: %2.</source>
        <translation>Template &quot;%1&quot; not saved: %2.</translation>
    </message>
    <message>
        <location filename="../src/checks/check_window.cpp" line="+68"/>
        <source>Проверка установки</source>
        <translation>Installation check</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Шаблоны проверки (*.json);;Все файлы (*)</source>
        <translation>Check templates (*.json);;All files (*)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Открыть шаблон</source>
        <translation>Open template</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить шаблон</source>
        <translation>Save template</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Отчёт PDF (*.pdf)</source>
        <translation>PDF report (*.pdf)</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Шаблон:</source>
        <translation>Template:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменить…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Встроенный</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Начать заново</source>
        <translation>Start over</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Оператор:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Госномер или VIN:</source>
        <translation>Plate or VIN:</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/checks/report_document.cpp" line="+59"/>
        <location line="+16"/>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/checks/report_document.cpp" line="-16"/>
        <source>Условие</source>
        <translation>Condition</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/checks/report_document.cpp" line="+1"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/checks/report_document.cpp" line="+0"/>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/checks/report_document.cpp" line="+0"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Сейчас</source>
        <translation>Now</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Сохранить отчёт…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>%1 (%2 с)</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/checks/report_document.cpp" line="+38"/>
        <source>Итог: %1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Проверка по записи %1</source>
        <translation>Check on recording %1</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Файл «%1» уже есть. Заменить его?</source>
        <translation>File &quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Отчёт «%1» или «%2» уже есть. Заменить?</source>
        <translation>Report &quot;%1&quot; or &quot;%2&quot; already exists. Replace?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Отчёт о проверке установки</source>
        <translation>Installation check report</translation>
    </message>
    <message>
        <location filename="../src/checks/default_template.cpp" line="+30"/>
        <source>Типовая установка (встроенный шаблон)</source>
        <translation>Common installation (built-in template)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Напряжение питания</source>
        <translation>Supply voltage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Резервный аккумулятор заряжается</source>
        <translation>Backup battery charging</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Антенна GPS подключена</source>
        <translation>GPS antenna connected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>GPS: координаты достоверны, не менее 4 спутников</source>
        <translation>GPS: valid fix, at least 4 satellites</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Вход %1 включается и выключается</source>
        <translation>Input %1 switches on and off</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Датчик LLS %1 (адрес %2) отвечает, уровень</source>
        <translation>LLS sensor %1 (address %2) answers, level</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CAN: обороты двигателя</source>
        <translation>CAN: engine speed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CAN: уровень топлива</source>
        <translation>CAN: fuel level</translation>
    </message>
    <message>
        <location filename="../src/checks/production_line.cpp" line="+32"/>
        <source>Подключите трекер.</source>
        <translation>Connect a tracker.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Проверка трекера %1…</source>
        <translation>Checking tracker %1…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Трекер %1 отключён до конца проверки, отчёт не сохранён. Подключите трекер.</source>
        <translation>Tracker %1 was unplugged before the check ended, no report saved. Connect a tracker.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Подключите следующий трекер.</source>
        <translation>Connect the next tracker.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Трекер %1: %2. Отчёт сохраняется…</source>
        <translation>Tracker %1: %2. Saving the report…</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Отчёт сохранён: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Проверка трекера %1 завершена. Подключите следующий трекер.</source>
        <translation>Check of tracker %1 finished. Connect the next tracker.</translation>
    </message>
    <message>
        <location filename="../src/checks/report_document.cpp" line="-51"/>
        <source>с %1 по %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>с трекера</source>
        <translation>from the tracker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>по записи %1</source>
        <translation>from recording %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Отчёт о проверке установки трекера</source>
        <translation>Tracker installation check report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Номер трекера</source>
        <translation>Tracker number</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прошивка</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия железа</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дата и время отчёта</source>
        <translation>Report date and time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Данные</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Транспортное средство (госномер, VIN)</source>
        <translation>Vehicle (plate, VIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Шаблон</source>
        <translation>Template</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Проверку провёл: ____________________ / %1 /</source>
        <translation>Checked by: ____________________ / %1 /</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Проверку принял: ____________________ / ____________________ /</source>
        <translation>Accepted by: ____________________ / ____________________ /</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Отчёт о проверке установки трекера %1</source>
        <translation>Tracker %1 installation check report</translation>
    </message>
    <message>
        <location filename="../src/checks/report_files.cpp" line="+19"/>
        <source>Отчёт «%1» не сохранён: %2.</source>
        <translation>Report &quot;%1&quot; not saved: %2.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>все имена заняты</source>
        <translation>all names are taken</translation>
    </message>
    <message>
        <location filename="../src/checks/template_editor.cpp" line="-122"/>
        <source>Шаблон проверки</source>
        <translation>Check template</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время на трекер (поточная проверка):</source>
        <translation>Time per tracker (production line):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Название</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Показание</source>
        <translation>Reading</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вид</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Мин</source>
        <translation>Min</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Макс</source>
        <translation>Max</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Секунд</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Код ключа</source>
        <translation>Key code</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>И показание</source>
        <translation>And reading</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>И мин</source>
        <translation>And min</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>И макс</source>
        <translation>And max</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Строка %1: %2.</source>
        <translation>Row %1: %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>В шаблоне нет правил.</source>
        <translation>The template has no rules.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>В шаблоне больше %1 правил.</source>
        <translation>The template has more than %1 rules.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+16"/>
        <source>неизвестное показание «%1»</source>
        <translation>unknown reading &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+15"/>
        <source>«%1» не число</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>для удержания нужно время в секундах</source>
        <translation>a held check needs a time in seconds</translation>
    </message>
</context>
<context>
    <name>counters</name>
    <message>
        <location filename="../src/groups/counters/counters_readings.cpp" line="+12"/>
        <source>Счётчик %1</source>
        <translation>Counter %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Счётчик %1, частота</source>
        <translation>Counter %1, frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Гц</source>
        <translation>Hz</translation>
    </message>
    <message>
        <location filename="../src/groups/counters/counters_tab.cpp" line="+13"/>
        <source>Счетчики</source>
        <translation>Counters</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Счетчик %1</source>
        <translation>Counter %1</translation>
    </message>
</context>
<context>
    <name>device</name>
    <message>
        <location filename="../src/device/device_problems.cpp" line="+6"/>
        <source>Трекер занят драйвером ftdi_sio или другой программой: освободите его (см. README)</source>
        <translation>The tracker is held by the ftdi_sio driver or another program: release it (see README)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Нет прав доступа к трекеру: установите правило udev (см. README)</source>
        <translation>No permission to access the tracker: install the udev rule (see README)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Устройство FTDI занято драйвером ftdi_sio или другой программой: если это трекер, освободите его (см. README)</source>
        <translation>An FTDI device is held by the ftdi_sio driver or another program: if it is the tracker, release it (see README)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Нет прав доступа к устройству FTDI: если это трекер, установите правило udev (см. README)</source>
        <translation>No permission to access an FTDI device: if it is the tracker, install the udev rule (see README)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Порт трекера занят другой программой или другой копией этой: закройте её (см. README)</source>
        <translation>The tracker&apos;s port is held by another program or another copy of this one: close it (see README)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Нет прав доступа к порту трекера: установите правило udev или добавьте пользователя в группу dialout (см. README)</source>
        <translation>No permission to access the tracker&apos;s port: install the udev rule or add the user to the dialout group (see README)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Не удалось уменьшить таймер задержки USB-моста трекера: ответы приходят с опозданием (см. README)</source>
        <translation>Could not lower the latency timer of the tracker&apos;s USB bridge: replies arrive late (see README)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Драйвер FTDI не смог прочитать список USB-устройств (ошибка %1): проверьте доступ к USB (см. README)</source>
        <translation>The FTDI driver could not read the list of USB devices (error %1): check access to USB (see README)</translation>
    </message>
    <message>
        <location filename="../src/device/device_supervision.cpp" line="+12"/>
        <source>Ошибка чтения версии прошивки</source>
        <translation>Error reading the firmware version</translation>
    </message>
</context>
<context>
    <name>gps</name>
    <message>
        <location filename="../src/groups/gps/gps_decoder.cpp" line="+31"/>
        <source>антенна отсутствует</source>
        <translation>antenna missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>антенна замкнута</source>
        <translation>antenna shorted</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>антенна подключена</source>
        <translation>antenna connected</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Статус: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../src/groups/gps/gps_tab.cpp" line="+58"/>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Данные о координатах и времени
приняты со спутника и достоверны.</source>
        <translation>Position and time data
from the satellites are valid.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Приём данных со спутника затруднён.
Координаты и время могут быть не 
достоверны.</source>
        <translation>Satellite reception is poor.
Position and time may be
inaccurate.</translation>
    </message>
    <message>
        <location filename="../src/groups/gps/gps_readings.cpp" line="+13"/>
        <source>GPS: координаты достоверны</source>
        <translation>GPS: position valid</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>GPS: используемые спутники</source>
        <translation>GPS: satellites used</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>GPS: широта</source>
        <translation>GPS: latitude</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>GPS: долгота</source>
        <translation>GPS: longitude</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>GPS: питание антенны</source>
        <translation>GPS: antenna supply</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>GPS: состояние антенны</source>
        <translation>GPS: antenna state</translation>
    </message>
    <message>
        <location filename="../src/groups/gps/gps_tab.cpp" line="-22"/>
        <source>Состояние антенны</source>
        <translation>Antenna state</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Питание антенны:</source>
        <translation>Antenna supply:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Статус:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Приём координат</source>
        <translation>Position fix</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время(UTC)</source>
        <translation>Time (UTC)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Широта:</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Долгота:</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Кол-во используемых спутников:</source>
        <translation>Satellites used:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Открыть на карте Google Map</source>
        <translation>Open in Google Maps</translation>
    </message>
</context>
<context>
    <name>inputs</name>
    <message>
        <location filename="../src/groups/inputs/inputs_readings.cpp" line="+9"/>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Дискретный вход %1</source>
        <translation>Digital input %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Аналоговый вход %1, АЦП</source>
        <translation>Analog input %1, ADC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Аналоговый вход %1</source>
        <translation>Analog input %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Аналоговый вход %1 × множитель</source>
        <translation>Analog input %1 × multiplier</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Напряжение питания, АЦП</source>
        <translation>Supply voltage, ADC</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/groups/inputs/inputs_tab.cpp" line="+105"/>
        <source>Напряжение питания</source>
        <translation>Supply voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Резервное питание, АЦП</source>
        <translation>Backup supply, ADC</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/groups/inputs/inputs_tab.cpp" line="+1"/>
        <source>Резервное питание</source>
        <translation>Backup supply</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Выход %1, подтверждён трекером</source>
        <translation>Output %1, confirmed by tracker</translation>
    </message>
    <message>
        <location filename="../src/groups/inputs/inputs_tab.cpp" line="-48"/>
        <location line="+45"/>
        <location line="+1"/>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 (%2 В)</source>
        <translation>%1 (%2 V)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Выход %1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Дискретные входы</source>
        <translation>Digital inputs</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Аналоговые входы</source>
        <translation>Analog inputs</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Дискретные выходы</source>
        <translation>Digital outputs</translation>
    </message>
</context>
<context>
    <name>lls</name>
    <message>
        <location filename="../src/groups/lls/lls_readings.cpp" line="+12"/>
        <source>Датчик LLS %1, уровень</source>
        <translation>LLS sensor %1, level</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Датчик LLS %1, температура</source>
        <translation>LLS sensor %1, temperature</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Датчик LLS %1 отвечает</source>
        <translation>LLS sensor %1 responds</translation>
    </message>
    <message>
        <location filename="../src/groups/lls/lls_tab.cpp" line="+42"/>
        <source>Датчик %1</source>
        <translation>Sensor %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Темпер.</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Адрес</source>
        <translation>Addr.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Датчики уровня топлива LLS</source>
        <translation>LLS fuel level sensors</translation>
    </message>
</context>
<context>
    <name>onewire</name>
    <message>
        <location filename="../src/groups/onewire/onewire_decoder.cpp" line="+13"/>
        <location filename="../src/groups/onewire/onewire_tab.cpp" line="+49"/>
        <source>Темп.: %1 °</source>
        <translation>Temp.: %1 °</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/groups/onewire/onewire_tab.cpp" line="-4"/>
        <source>Д??</source>
        <translation>S??</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Д1</source>
        <translation>S1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д2</source>
        <translation>S2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Д3</source>
        <translation>S3</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д4</source>
        <translation>S4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Д5</source>
        <translation>S5</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д6</source>
        <translation>S6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Д7</source>
        <translation>S7</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д8</source>
        <translation>S8</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Считан iButton: %1</source>
        <translation>iButton read: %1</translation>
    </message>
    <message>
        <location filename="../src/groups/onewire/onewire_readings.cpp" line="+12"/>
        <source>Датчик 1-Wire %1, температура</source>
        <translation>1-Wire sensor %1, temperature</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Датчик 1-Wire %1 найден</source>
        <translation>1-Wire sensor %1 found</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ключ iButton приложен</source>
        <translation>iButton key touched</translation>
    </message>
    <message>
        <location filename="../src/groups/onewire/onewire_tab.cpp" line="+12"/>
        <source>Адрес</source>
        <translation>Addr.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Датчики температуры</source>
        <translation>Temperature sensors</translation>
    </message>
</context>
<context>
    <name>recording</name>
    <message>
        <location filename="../src/recording/playback_bar.cpp" line="+22"/>
        <source>Максимально быстро</source>
        <translation>As fast as possible</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Закрыть запись</source>
        <translation>Close recording</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Воспроизвести</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../src/recording/playback_controller.cpp" line="+67"/>
        <location line="+33"/>
        <source>не удаётся прочитать файл</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>файла нет</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>это папка, а не запись</source>
        <translation>it is a folder, not a recording</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>файл больше 1 ГБ</source>
        <translation>the file is larger than 1 GB</translation>
    </message>
    <message>
        <location filename="../src/recording/playback_messages.cpp" line="+18"/>
        <source>не обмен с трекером (файл повреждён или это не запись)</source>
        <translation>not an exchange with the tracker (the file is damaged or is not a recording)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>строка длиннее 1 МБ (это не запись)</source>
        <translation>line longer than 1 MB (not a recording)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>заголовок записи не читается</source>
        <translation>the recording&apos;s header cannot be read</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>в заголовке нет номера трекера</source>
        <translation>the header has no tracker number</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>время начала записи не читается</source>
        <translation>the recording&apos;s start time cannot be read</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>запись о событии не читается</source>
        <translation>an event entry cannot be read</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>в файле нет ни одного обмена с трекером</source>
        <translation>the file holds no exchange with a tracker</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>значение в заголовке длиннее 256 знаков</source>
        <translation>a header value is longer than 256 characters</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>неизвестная версия формата записи (%1)</source>
        <translation>unknown recording format version (%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Запись «%1» не открыта: %2</source>
        <translation>Recording &quot;%1&quot; was not opened: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <location filename="../src/recording/recorder.cpp" line="+21"/>
        <source>%1 КБ</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>● Запись %1:%2, %3</source>
        <translation>● Recording %1:%2, %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>не удалось создать папку %1</source>
        <translation>could not create the folder %1</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>все имена файлов заняты</source>
        <translation>every file name is taken</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Запись остановлена: не удалось записать файл %1 (диск заполнен?)</source>
        <translation>Recording stopped: could not write the file %1 (is the disk full?)</translation>
    </message>
    <message>
        <location filename="../src/recording/recordings.cpp" line="+31"/>
        <source>Начать запись</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановить запись</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Записи (*.orvtrace *.trace);;Все файлы (*)</source>
        <translation>Recordings (*.orvtrace *.trace);;All files (*)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Воспроизведение: %1</source>
        <translation>Playback: %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Открыть запись…</source>
        <translation>Open recording…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Экспорт в CSV…</source>
        <translation>Export to CSV…</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Открыть запись</source>
        <translation>Open recording</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Запись сохранена: %1</source>
        <translation>Recording saved: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Во время воспроизведения записывать нельзя: сначала закройте запись.</source>
        <translation>Cannot record during playback: close the recording first.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Трекер не подключён: записывать нечего.</source>
        <translation>The tracker is not connected: there is nothing to record.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Не удалось начать запись в папке %1: %2</source>
        <translation>Could not start recording in the folder %1: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Во время записи воспроизводить нельзя: сначала остановите запись.</source>
        <translation>Cannot play back while recording: stop the recording first.</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>В папке %1 уже есть %2. Заменить?</source>
        <translation>The folder %1 already holds %2. Replace them?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Экспорт в CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Экспорт в CSV не удался: %1</source>
        <translation>Export to CSV failed: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CSV сохранены в %1</source>
        <translation>CSV files saved in %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Запись для экспорта в CSV</source>
        <translation>Recording to export to CSV</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Папка для файлов CSV</source>
        <translation>Folder for the CSV files</translation>
    </message>
</context>
<context>
    <name>replay</name>
    <message>
        <location filename="../src/replay/csv_export.cpp" line="+36"/>
        <source>%1 (текст)</source>
        <translation>%1 (text)</translation>
    </message>
</context>
<context>
    <name>trends</name>
    <message>
        <location filename="../src/trends/chart_frame.cpp" line="+307"/>
        <location filename="../src/trends/trend_window.cpp" line="+59"/>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../src/trends/chart_frame.h" line="+62"/>
        <source>Отметьте показания в списке слева</source>
        <translation>Tick readings in the list on the left</translation>
    </message>
    <message>
        <location filename="../src/trends/trend_csv.cpp" line="+12"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../src/trends/trend_offer.cpp" line="+16"/>
        <source>Показать на графике</source>
        <translation>Show on chart</translation>
    </message>
    <message>
        <location filename="../src/trends/trend_window.cpp" line="-34"/>
        <source>Графики</source>
        <translation>Trends</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>%1 мин</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+198"/>
        <source>Сохранить PNG</source>
        <translation>Save PNG</translation>
    </message>
    <message>
        <location line="-197"/>
        <location line="+208"/>
        <source>Сохранить CSV</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <location line="-4"/>
        <location line="+14"/>
        <source>Не удалось сохранить файл %1</source>
        <translation>Could not save the file %1</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <location filename="../src/app/about_form.cpp" line="+45"/>
        <location filename="../src/app/main_form_layout.cpp" line="+158"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Контроль для WiFi</source>
        <translation>Control for WiFi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Разработка, изготовление и продажа Orvantrix</source>
        <translation>Orvantrix: design, manufacture and sales</translation>
    </message>
    <message>
        <location filename="../src/app/demo_mode.cpp" line="+54"/>
        <source>Демонстрация на симуляторе трекера.</source>
        <translation>Demonstration on the tracker simulator.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сокет управления: %1</source>
        <translation>Control socket: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Управление: orvantrix-sim --pid %1 КОМАНДА (список команд: orvantrix-sim --help)</source>
        <translation>Control: orvantrix-sim --pid %1 COMMAND (list of commands: orvantrix-sim --help)</translation>
    </message>
    <message>
        <location filename="../src/app/inputs_page.cpp" line="+20"/>
        <source>Калибровка акселерометра</source>
        <translation>Calibrate accelerometer</translation>
    </message>
    <message>
        <location filename="../src/app/main_form.cpp" line="+32"/>
        <source>Перед первым запуском программы подключите         <byte value="xd"/>
устройство к USB и установите драйвер.</source>
        <translation>Before the first start of the program, connect the<byte value="xd"/>
device to USB and install the driver.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Библиотека FTDI не загружена: в LD_LIBRARY_PATH пустой или относительный путь, с ним она искалась бы и в рабочей папке (см. README)</source>
        <translation>FTDI&apos;s library is not loaded: LD_LIBRARY_PATH has an empty or relative path, with which it would also be searched for in the working folder (see README)</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_checks.cpp" line="+40"/>
        <source>Проверка установки</source>
        <translation>Installation check</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_device.cpp" line="+101"/>
        <source>Устройство подключено</source>
        <translation>Device connected</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_language.cpp" line="+22"/>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Английский перевод не загружен: тексты остаются русскими</source>
        <translation>The English translation is not loaded: texts stay in Russian</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_layout.cpp" line="-75"/>
        <source>Номер:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Прошивка:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версия железа:</source>
        <translation>Hardware:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Параметры опроса</source>
        <translation>Polling</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Опрос состояния входов</source>
        <translation>Poll inputs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос LLS датчиков</source>
        <translation>Poll LLS sensors</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос CAN шины</source>
        <translation>Poll CAN bus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос 1wire устройств</source>
        <translation>Poll 1-Wire devices</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос GPS-приёмника</source>
        <translation>Poll GPS receiver</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../src/app/main_form_poll.cpp" line="+124"/>
        <source>Включить опрос</source>
        <translation>Start polling</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Запускать автоматически</source>
        <translation>Start automatically</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_poll.cpp" line="-90"/>
        <source>Опрос завершен</source>
        <translation>Polling finished</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка при открытии устройства</source>
        <translation>Error opening the device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Устройство не отвечает</source>
        <translation>The device does not respond</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Ничего не выбрано для опроса</source>
        <translation>Nothing is selected for polling</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Остановить опрос</source>
        <translation>Stop polling</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос запущен</source>
        <translation>Polling started</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Устройство не подключено.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Калибровка акселерометра запущена.</source>
        <translation>Accelerometer calibration started.</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_reset.cpp" line="+20"/>
        <source>Ось/колесо</source>
        <translation>Axle/wheel</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_trends.cpp" line="+26"/>
        <source>Графики</source>
        <translation>Trends</translation>
    </message>
    <message>
        <location filename="../src/app/production_start.cpp" line="+24"/>
        <source>Папка отчётов «%1» недоступна для записи.</source>
        <translation>The report folder &quot;%1&quot; cannot be written to.</translation>
    </message>
    <message>
        <location filename="../src/app/window_recording_host.cpp" line="+82"/>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
