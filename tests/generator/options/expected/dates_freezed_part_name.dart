import 'package:freezed_annotation/freezed_annotation.dart';

part 'api_models.freezed.dart';
part 'api_models.g.dart';

class Demo {
  List<DemoValue> value;

  Demo({required this.value});

  factory Demo.fromJson(List<dynamic> json) =>
      Demo(value: json.map((e) => DemoValue.fromJson(e)).toList());

  List<dynamic>? toJson() {
    return value.map((e) => e.toJson()).toList();
  }
}

@freezed
abstract class DemoValue with _$DemoValue {
  const factory DemoValue({
    required DateTime created,
    DateTime? updated,
    @JsonKey(name: 'bad_month') required String badMonth,
    @JsonKey(name: 'day_only') required String dayOnly,
    required String word,
    required String mixed,
  }) = _DemoValue;

  factory DemoValue.fromJson(Map<String, dynamic> json) =>
      _$DemoValueFromJson(json);
}
