// Imported first by every entry page: the language is chosen and the string
// machinery is ready before any other module of the page is evaluated.
import { followOtherWindowsLanguage, setUpStrings } from "./strings";

setUpStrings();
followOtherWindowsLanguage();
