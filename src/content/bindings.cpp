namespace Korvane {}
